-- Yearly size tables of the brands, exclusive item variants with their schools, and the sale
-- lines. A label is at most four characters (eight CP949 bytes); an unused slot holds an empty
-- text, never NULL, so readers compare labels without guarding against NULL.
CREATE TABLE IF NOT EXISTS C_BRANDSIZE (
  COMPANY   VARCHAR(10) NOT NULL,
  BRANDCD   VARCHAR(2)  NOT NULL,
  YYYY      VARCHAR(4)  NOT NULL,
  TEENSCOPE VARCHAR(1)  NOT NULL,
  SIZETAB   VARCHAR(1)  NOT NULL,
  C01       VARCHAR(8)  NOT NULL DEFAULT '',
  C02       VARCHAR(8)  NOT NULL DEFAULT '',
  C03       VARCHAR(8)  NOT NULL DEFAULT '',
  C04       VARCHAR(8)  NOT NULL DEFAULT '',
  C05       VARCHAR(8)  NOT NULL DEFAULT '',
  C06       VARCHAR(8)  NOT NULL DEFAULT '',
  C07       VARCHAR(8)  NOT NULL DEFAULT '',
  C08       VARCHAR(8)  NOT NULL DEFAULT '',
  C09       VARCHAR(8)  NOT NULL DEFAULT '',
  C10       VARCHAR(8)  NOT NULL DEFAULT '',
  C11       VARCHAR(8)  NOT NULL DEFAULT '',
  C12       VARCHAR(8)  NOT NULL DEFAULT '',
  C13       VARCHAR(8)  NOT NULL DEFAULT '',
  C14       VARCHAR(8)  NOT NULL DEFAULT '',
  C15       VARCHAR(8)  NOT NULL DEFAULT '',
  C16       VARCHAR(8)  NOT NULL DEFAULT '',
  C17       VARCHAR(8)  NOT NULL DEFAULT '',
  C18       VARCHAR(8)  NOT NULL DEFAULT '',
  C19       VARCHAR(8)  NOT NULL DEFAULT '',
  C20       VARCHAR(8)  NOT NULL DEFAULT '',
  C21       VARCHAR(8)  NOT NULL DEFAULT '',
  C22       VARCHAR(8)  NOT NULL DEFAULT '',
  C23       VARCHAR(8)  NOT NULL DEFAULT '',
  C24       VARCHAR(8)  NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB),
  -- The year rule compares years as text, which only orders them when each has four digits.
  CHECK (LENGTH(YYYY) = 4 AND REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(YYYY, '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''), '8', ''), '9', '') = '')
);

-- A variant belongs to one item code (a base item's four characters, or a sub-item's six);
-- colour, fabric, buttons and pattern are limited in characters, held here in CP949 bytes.
CREATE TABLE IF NOT EXISTS C_TRANSUNIFORM (
  COMPANY   VARCHAR(10)  NOT NULL,
  TRANSCD   VARCHAR(2)   NOT NULL,
  TRANSSEQ  VARCHAR(2)   NOT NULL,
  UNIFORMCD VARCHAR(6)   NOT NULL,
  COLOR     VARCHAR(40),
  MATERIL   VARCHAR(40),
  BUTTON    VARCHAR(4),
  PATTERN   VARCHAR(100),
  USEYN     VARCHAR(1),
  REGDT     VARCHAR(19),
  REGUSER   VARCHAR(10),
  UPDDT     VARCHAR(19),
  UPDUSER   VARCHAR(10),
  PRIMARY KEY (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD)
);
-- The item list counts each item's variants.
CREATE INDEX IF NOT EXISTS IX_C_TRANSUNIFORM_ITEM ON C_TRANSUNIFORM (COMPANY, UNIFORMCD);

-- The school set belongs to the variant code, shared by every item with a variant of that code.
CREATE TABLE IF NOT EXISTS C_TRANSSCHOOL (
  COMPANY  VARCHAR(10) NOT NULL,
  TRANSCD  VARCHAR(2)  NOT NULL,
  TRANSSEQ VARCHAR(2)  NOT NULL,
  SCHOOLCD VARCHAR(3)  NOT NULL,
  PRIMARY KEY (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD)
);
-- The reservation screens start from the current school's variant codes.
CREATE INDEX IF NOT EXISTS IX_C_TRANSSCHOOL_SCHOOL ON C_TRANSSCHOOL (COMPANY, SCHOOLCD);

-- One row per sale line of an order; the order's save deletes and writes them all again.
-- Amounts are whole won and may be negative.
CREATE TABLE IF NOT EXISTS S_ORDERDETAIL (
  COMPANY    VARCHAR(10) NOT NULL,
  STORECD    VARCHAR(2)  NOT NULL,
  ORDDT      VARCHAR(8)  NOT NULL,
  ORDSEQ     VARCHAR(3)  NOT NULL,
  DETAILSEQ  INTEGER     NOT NULL,
  SCHOOLCD   VARCHAR(3),
  SCHOOLNM   VARCHAR(22),
  UNIFORMCD  VARCHAR(6),
  UNIFORMNM  VARCHAR(40),
  YYYY       VARCHAR(4),
  SEASON     VARCHAR(1),
  ST         VARCHAR(2),
  SIZETAB    VARCHAR(1),
  SIZE       VARCHAR(8),
  CNT        INTEGER     NOT NULL DEFAULT 0,
  BPRICE     INTEGER     NOT NULL DEFAULT 0,
  SPRICE     INTEGER     NOT NULL DEFAULT 0,
  PRICEGU    VARCHAR(1),
  AMT        INTEGER     NOT NULL DEFAULT 0,
  RESERVE    VARCHAR(1),
  REPAIR     VARCHAR(3),
  PKEY       VARCHAR(40),
  DCAMT      INTEGER     NOT NULL DEFAULT 0,
  GIVE       VARCHAR(1),
  DELIVERY   VARCHAR(1),
  UNIFORMLEN VARCHAR(20),
  SHOULDER   VARCHAR(20),
  HEART      VARCHAR(20),
  WAIST      VARCHAR(20),
  HIP        VARCHAR(20),
  SIZEMEMO   VARCHAR(200),
  PRIMARY KEY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ)
);
-- Whether any sale line uses an item, asked before the item is deleted.
CREATE INDEX IF NOT EXISTS IX_S_ORDERDETAIL_ITEM ON S_ORDERDETAIL (COMPANY, UNIFORMCD);
