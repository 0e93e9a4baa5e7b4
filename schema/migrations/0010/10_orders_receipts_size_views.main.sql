-- Purchase-order lines and goods receipts, and the size labels every stock screen lays out.
-- Neither document has a head: the lines of one save are the consecutive sequences of one shop
-- and date. Quantities are whole numbers per size slot of the line's size table. Suppliers are
-- typed in characters and held in CP949 bytes, so 25 Korean syllables fit.

CREATE TABLE IF NOT EXISTS T_ORDER (
  COMPANY    VARCHAR(10) NOT NULL,
  STORECD    VARCHAR(2)  NOT NULL,
  ORDERDT    VARCHAR(8)  NOT NULL,
  ORDERSEQ   INTEGER     NOT NULL,
  SCHOOLCD   VARCHAR(3)  NOT NULL,
  SUDIVIDE   VARCHAR(1)  NOT NULL,
  UNIFORMCD  VARCHAR(6)  NOT NULL,
  ORDYYYY    VARCHAR(4)  NOT NULL,
  SIZETAB    VARCHAR(1),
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
  FINISHGB   VARCHAR(1)  NOT NULL DEFAULT 'A',
  -- The receipts and the outstanding list match a line on it, so it is never NULL.
  ORDERSTORE VARCHAR(50) NOT NULL DEFAULT '',
  REGDT      VARCHAR(19),
  REGUSER    VARCHAR(10),
  UPDDT      VARCHAR(19),
  UPDUSER    VARCHAR(10),
  PRIMARY KEY (COMPANY, STORECD, ORDERDT, ORDERSEQ),
  -- Open, remainder still expected, remainder given up.
  CHECK (FINISHGB IN ('A', 'I', 'E'))
);
-- The status list reads one shop's lines of a model year over a period of order dates.
CREATE INDEX IF NOT EXISTS IX_T_ORDER_STATUS ON T_ORDER (COMPANY, STORECD, ORDYYYY, ORDERDT);

-- A receipt against an order line ('A'), without an order ('B'), or counted stock ('D'). A 'B'
-- row carries ORDERSEQ 0 and a 'D' row none, so neither ever matches an order line.
CREATE TABLE IF NOT EXISTS T_INBOUND (
  COMPANY       VARCHAR(10) NOT NULL,
  STORECD       VARCHAR(2)  NOT NULL,
  INBOUNDDT     VARCHAR(8)  NOT NULL,
  INBOUNDSEQ    INTEGER     NOT NULL,
  SCHOOLCD      VARCHAR(3)  NOT NULL,
  SUDIVIDE      VARCHAR(1)  NOT NULL,
  UNIFORMCD     VARCHAR(6)  NOT NULL,
  INYYYY        VARCHAR(4)  NOT NULL,
  SIZETAB       VARCHAR(1),
  I01      INTEGER     NOT NULL DEFAULT 0,
  I02      INTEGER     NOT NULL DEFAULT 0,
  I03      INTEGER     NOT NULL DEFAULT 0,
  I04      INTEGER     NOT NULL DEFAULT 0,
  I05      INTEGER     NOT NULL DEFAULT 0,
  I06      INTEGER     NOT NULL DEFAULT 0,
  I07      INTEGER     NOT NULL DEFAULT 0,
  I08      INTEGER     NOT NULL DEFAULT 0,
  I09      INTEGER     NOT NULL DEFAULT 0,
  I10      INTEGER     NOT NULL DEFAULT 0,
  I11      INTEGER     NOT NULL DEFAULT 0,
  I12      INTEGER     NOT NULL DEFAULT 0,
  I13      INTEGER     NOT NULL DEFAULT 0,
  I14      INTEGER     NOT NULL DEFAULT 0,
  I15      INTEGER     NOT NULL DEFAULT 0,
  I16      INTEGER     NOT NULL DEFAULT 0,
  I17      INTEGER     NOT NULL DEFAULT 0,
  I18      INTEGER     NOT NULL DEFAULT 0,
  I19      INTEGER     NOT NULL DEFAULT 0,
  I20      INTEGER     NOT NULL DEFAULT 0,
  I21      INTEGER     NOT NULL DEFAULT 0,
  I22      INTEGER     NOT NULL DEFAULT 0,
  I23      INTEGER     NOT NULL DEFAULT 0,
  I24      INTEGER     NOT NULL DEFAULT 0,
  ORDERDT       VARCHAR(8)  NOT NULL DEFAULT '',
  OUTBOUNDSTORE VARCHAR(50) NOT NULL DEFAULT '',
  INBOUNDGB     VARCHAR(1)  NOT NULL,
  REGDT         VARCHAR(19),
  REGUSER       VARCHAR(10),
  UPDDT         VARCHAR(19),
  UPDUSER       VARCHAR(10),
  ORDERSEQ      INTEGER,
  PRIMARY KEY (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ),
  CHECK (INBOUNDGB IN ('A', 'B', 'D'))
);
-- The receipt status lists a shop's rows of a model year over a period.
CREATE INDEX IF NOT EXISTS IX_T_INBOUND_STATUS ON T_INBOUND (COMPANY, STORECD, INYYYY, INBOUNDDT);
-- What is received against an order line, and the highest order sequence receipts still name.
CREATE INDEX IF NOT EXISTS IX_T_INBOUND_ORDER ON T_INBOUND (COMPANY, STORECD, ORDERDT, ORDERSEQ);

-- The views are made anew, so that a database that holds them already takes this version too.
-- The stock view, the second size view and the size-table view read the size view or the year
-- list; later versions make them again.
DROP VIEW IF EXISTS VIW_STOCKQTY_temp;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZETAB;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZE2;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZE;
DROP VIEW IF EXISTS VIW_BSYYYY;

-- Every model year a screen may ask for: from the earliest brand size year, shop year or sale
-- line year to one past the latest. Years that are not four digits are left out.
CREATE VIEW VIW_BSYYYY AS
WITH RECURSIVE
  KNOWN (Y) AS (
    SELECT CAST(YYYY AS INTEGER) FROM C_BRANDSIZE
    UNION
    SELECT CAST(CURRYYYY AS INTEGER) FROM C_STORE
     WHERE LENGTH(CURRYYYY) = 4 AND TRIM(CURRYYYY, '0123456789') = ''
    UNION
    SELECT CAST(YYYY AS INTEGER) FROM S_ORDERDETAIL
     WHERE LENGTH(YYYY) = 4 AND TRIM(YYYY, '0123456789') = ''),
  SPAN (Y) AS (
    SELECT MIN(Y) FROM KNOWN
    UNION ALL
    SELECT Y + 1 FROM SPAN WHERE Y <= (SELECT MAX(Y) FROM KNOWN))
SELECT CAST(Y AS VARCHAR(4)) AS BSYYYY FROM SPAN WHERE Y IS NOT NULL;

-- The size table and labels of each item a shop's schools wear, per model year: the shop's
-- brand, the teen scope of the school's level ('L' for level 3), and the brand's latest size
-- year not after the model year, else the current calendar year's rows, as the size-label rule
-- of the programs has it. An item whose table the brand lacks has no row.
CREATE VIEW VIW_SCHUNIFOMSIZE AS
SELECT DISTINCT
       SS.COMPANY, SS.STORECD, SS.SCHOOLCD,
       (RTRIM(SU.SEASON) || RTRIM(SU.DIVIDE) || SUBSTR(RTRIM(SU.UNIFORMSEQ) || '  ', 1, 2) || RTRIM(SU.UNIFORMCOMSEQ)) AS CD,
       Y.BSYYYY, U.SIZETAB,
       B.C01, B.C02, B.C03, B.C04, B.C05, B.C06, B.C07, B.C08, B.C09, B.C10, B.C11, B.C12, B.C13, B.C14, B.C15, B.C16, B.C17, B.C18, B.C19, B.C20, B.C21, B.C22, B.C23, B.C24
  FROM C_STORESCHOOL SS
  JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD
  JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD
  JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD
  JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE
                  AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ
 CROSS JOIN VIW_BSYYYY Y
  JOIN C_BRANDSIZE B ON B.COMPANY = SS.COMPANY AND B.BRANDCD = ST.BRANDCD AND B.SIZETAB = U.SIZETAB
                    AND B.TEENSCOPE = CASE WHEN SC.SCHOOLLEVEL = '3' THEN 'L' ELSE 'H' END
                    AND B.YYYY = COALESCE(
                          (SELECT MAX(B2.YYYY) FROM C_BRANDSIZE B2
                            WHERE B2.COMPANY = SS.COMPANY AND B2.BRANDCD = ST.BRANDCD AND B2.YYYY <= Y.BSYYYY),
                          (SELECT MAX(B3.YYYY) FROM C_BRANDSIZE B3
                            WHERE B3.COMPANY = SS.COMPANY AND B3.BRANDCD = ST.BRANDCD
                              AND B3.YYYY = SUBSTR(q_now(), 1, 4)));
