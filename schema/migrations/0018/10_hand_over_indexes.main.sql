-- The hand-over lists and reports read a company's orders by hand-over date and its purchase
-- orders by state and date; without these both engines scan every order of the company.
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_HANDDT ON S_ORDERHEAD (COMPANY, HANDDT);
CREATE INDEX IF NOT EXISTS IX_T_ORDER_FINISH ON T_ORDER (COMPANY, FINISHGB, ORDERDT);
