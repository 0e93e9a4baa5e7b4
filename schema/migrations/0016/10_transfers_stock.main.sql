-- Shop transfers and base stock, the two sources of the stock figure still missing, with the
-- database functions the transfer save copies the receiving shop's details through.

-- The book of goods leaving a shop: moves to a shop of the same brand ('M'), to any other shop or
-- receiver ('T'), and stock corrections ('D'). Only the sending side is written; every kind is
-- subtracted from the sending shop's stock. The receiver is kept by name, and the three receiver
-- columns are copies of the shop master taken when the row is written, as wide as their sources.
CREATE TABLE IF NOT EXISTS T_OUTBOUND (
  COMPANY         VARCHAR(10) NOT NULL,
  STORECD         VARCHAR(2)  NOT NULL,
  OUTBOUNDDT      VARCHAR(8)  NOT NULL,
  OUTBOUNDSEQ     INTEGER     NOT NULL,
  SCHOOLCD        VARCHAR(3)  NOT NULL,
  -- '1' boys, '2' girls; empty or NULL for an item both wear.
  SUDIVIDE        VARCHAR(1),
  UNIFORMCD       VARCHAR(6)  NOT NULL,
  OUTYYYY         VARCHAR(4)  NOT NULL,
  O01      INTEGER     NOT NULL DEFAULT 0,
  O02      INTEGER     NOT NULL DEFAULT 0,
  O03      INTEGER     NOT NULL DEFAULT 0,
  O04      INTEGER     NOT NULL DEFAULT 0,
  O05      INTEGER     NOT NULL DEFAULT 0,
  O06      INTEGER     NOT NULL DEFAULT 0,
  O07      INTEGER     NOT NULL DEFAULT 0,
  O08      INTEGER     NOT NULL DEFAULT 0,
  O09      INTEGER     NOT NULL DEFAULT 0,
  O10      INTEGER     NOT NULL DEFAULT 0,
  O11      INTEGER     NOT NULL DEFAULT 0,
  O12      INTEGER     NOT NULL DEFAULT 0,
  O13      INTEGER     NOT NULL DEFAULT 0,
  O14      INTEGER     NOT NULL DEFAULT 0,
  O15      INTEGER     NOT NULL DEFAULT 0,
  O16      INTEGER     NOT NULL DEFAULT 0,
  O17      INTEGER     NOT NULL DEFAULT 0,
  O18      INTEGER     NOT NULL DEFAULT 0,
  O19      INTEGER     NOT NULL DEFAULT 0,
  O20      INTEGER     NOT NULL DEFAULT 0,
  O21      INTEGER     NOT NULL DEFAULT 0,
  O22      INTEGER     NOT NULL DEFAULT 0,
  O23      INTEGER     NOT NULL DEFAULT 0,
  O24      INTEGER     NOT NULL DEFAULT 0,
  -- The transfer lists match the receiver on it, so it is never NULL.
  INBOUNDSTORE    VARCHAR(50) NOT NULL DEFAULT '',
  OUTBOUNDGB      VARCHAR(1)  NOT NULL,
  INSTOREFULLNAME VARCHAR(25),
  INSTOREADDRES   VARCHAR(100),
  INSTORETEL      VARCHAR(30),
  REGDT           VARCHAR(19),
  REGUSER         VARCHAR(10),
  UPDDT           VARCHAR(19),
  UPDUSER         VARCHAR(10),
  PRIMARY KEY (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ),
  CHECK (OUTBOUNDGB IN ('M', 'T', 'D'))
);
-- The transfer status lists a sending shop's rows of a model year over a period.
CREATE INDEX IF NOT EXISTS IX_T_OUTBOUND_STATUS ON T_OUTBOUND (COMPANY, STORECD, OUTYYYY, OUTBOUNDDT);

-- The stock a shop started from, per school, item and model year. No program writes it: it comes
-- with the database. The figure matches it on company, shop, school, item and year only.
CREATE TABLE IF NOT EXISTS T_BASSTOCKQTY (
  COMPANY   VARCHAR(10) NOT NULL,
  STORECD   VARCHAR(2)  NOT NULL,
  SCHOOLCD  VARCHAR(3)  NOT NULL,
  SUDIVIDE  VARCHAR(1),
  UNIFORMCD VARCHAR(6)  NOT NULL,
  YYYY      VARCHAR(4)  NOT NULL,
  SIZETAB   VARCHAR(1),
  C01      INTEGER     NOT NULL DEFAULT 0,
  C02      INTEGER     NOT NULL DEFAULT 0,
  C03      INTEGER     NOT NULL DEFAULT 0,
  C04      INTEGER     NOT NULL DEFAULT 0,
  C05      INTEGER     NOT NULL DEFAULT 0,
  C06      INTEGER     NOT NULL DEFAULT 0,
  C07      INTEGER     NOT NULL DEFAULT 0,
  C08      INTEGER     NOT NULL DEFAULT 0,
  C09      INTEGER     NOT NULL DEFAULT 0,
  C10      INTEGER     NOT NULL DEFAULT 0,
  C11      INTEGER     NOT NULL DEFAULT 0,
  C12      INTEGER     NOT NULL DEFAULT 0,
  C13      INTEGER     NOT NULL DEFAULT 0,
  C14      INTEGER     NOT NULL DEFAULT 0,
  C15      INTEGER     NOT NULL DEFAULT 0,
  C16      INTEGER     NOT NULL DEFAULT 0,
  C17      INTEGER     NOT NULL DEFAULT 0,
  C18      INTEGER     NOT NULL DEFAULT 0,
  C19      INTEGER     NOT NULL DEFAULT 0,
  C20      INTEGER     NOT NULL DEFAULT 0,
  C21      INTEGER     NOT NULL DEFAULT 0,
  C22      INTEGER     NOT NULL DEFAULT 0,
  C23      INTEGER     NOT NULL DEFAULT 0,
  C24      INTEGER     NOT NULL DEFAULT 0,
  PRIMARY KEY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY)
);

-- The contract filter of the transfer screen's school list acts on positions: no condition first,
-- then the schools without a contract ('B'), then those with one ('J'). The price screens keep
-- reading 'B' and 'J' by code.
UPDATE C_GONGTONG SET DISP_SEQ = 2 WHERE L_GRP_COD = '29' AND S_GRP_COD = 'B';
UPDATE C_GONGTONG SET DISP_SEQ = 3 WHERE L_GRP_COD = '29' AND S_GRP_COD = 'J';
INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES
  ('29', 'A', '전체', 1, 'Y')
ON CONFLICT (L_GRP_COD, S_GRP_COD) DO NOTHING;
