-- The sales reports read a shop's heads school by school over a period. By the customer index
-- alone each school's every year of heads was read and sifted by day, which made a month of one
-- shop cost five to seven times its rows once the shop's schools were taken first.
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_SCHOOL_HANDDT ON S_ORDERHEAD (COMPANY, STORECD, SCHOOLCD, HANDDT);
