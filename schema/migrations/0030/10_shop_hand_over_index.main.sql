-- The terminal's books and board read one shop's heads of a period by their hand-over date: by
-- the company's dates alone they sifted every shop's heads, by the shop alone its whole history.
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_STORE_HANDDT ON S_ORDERHEAD (COMPANY, STORECD, HANDDT);
