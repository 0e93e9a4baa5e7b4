-- The reservation size picker reads one item's sale lines of one model year at the brand's shops:
-- by the item alone it would sift every model year's lines of the item.
CREATE INDEX IF NOT EXISTS IX_S_ORDERDETAIL_ITEM_YEAR ON S_ORDERDETAIL (COMPANY, UNIFORMCD, YYYY);
