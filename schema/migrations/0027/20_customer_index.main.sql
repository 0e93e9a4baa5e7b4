-- The customer's own heads at a shop's school, as the per-customer credit and the earlier-customer
-- search read them: a shop's school alone holds years of heads.
DROP INDEX IF EXISTS IX_S_ORDERHEAD_CUSTOMER;
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_CUSTOMER ON S_ORDERHEAD (COMPANY, STORECD, SCHOOLCD, CUSTNAME, CUSTTEL);
