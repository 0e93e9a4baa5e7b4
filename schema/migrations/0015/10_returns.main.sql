-- Returned lines of refunded orders: every line of the order as it stood when the return was
-- completed, under the shop's return number of the business date. The copied columns keep the
-- types and widths of S_ORDERDETAIL; quantity and amount are stored as sold (positive), and the
-- readers that count or sum them turn them negative.
CREATE TABLE IF NOT EXISTS S_RETURN (
  COMPANY   VARCHAR(10) NOT NULL,
  STORECD   VARCHAR(2)  NOT NULL,
  RETDT     VARCHAR(8)  NOT NULL,
  RETSEQ    VARCHAR(3)  NOT NULL,
  DETAILSEQ INTEGER     NOT NULL,
  SCHOOLCD  VARCHAR(3),
  SCHOOLNM  VARCHAR(22),
  UNIFORMCD VARCHAR(6),
  UNIFORMNM VARCHAR(40),
  YYYY      VARCHAR(4),
  SEASON    VARCHAR(1),
  ST        VARCHAR(2),
  SIZETAB   VARCHAR(1),
  SIZE      VARCHAR(8),
  CNT       INTEGER     NOT NULL DEFAULT 0,
  AMT       INTEGER     NOT NULL DEFAULT 0,
  RETMEMO   VARCHAR(20),
  ORDDT     VARCHAR(8),
  ORDSEQ    VARCHAR(3),
  REGUSER   VARCHAR(10),
  PRIMARY KEY (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ)
);
-- The returns of one order: the status list joins them to their order head, and the deletion of
-- an order finds them by its key.
CREATE INDEX IF NOT EXISTS IX_S_RETURN_ORDER ON S_RETURN (COMPANY, STORECD, ORDDT, ORDSEQ);
