-- The revenue by unit type also takes the sales refunded in its period, by their refund time.
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_CANCELDT ON S_ORDERHEAD (COMPANY, CANCELDT);
