-- The stock figure reads a shop's outbound rows by item and model year; without this index both
-- engines scan the shop's whole outbound book for every item.
CREATE INDEX IF NOT EXISTS IX_T_OUTBOUND_ITEM ON T_OUTBOUND (COMPANY, STORECD, UNIFORMCD, OUTYYYY);
