-- The revenue reports and the daily summary read returns and transfers by their own dates.
CREATE INDEX IF NOT EXISTS IX_S_RETURN_RETDT ON S_RETURN (COMPANY, RETDT);
CREATE INDEX IF NOT EXISTS IX_T_OUTBOUND_DATE ON T_OUTBOUND (COMPANY, OUTBOUNDDT);
