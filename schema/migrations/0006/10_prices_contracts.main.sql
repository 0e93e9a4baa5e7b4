-- Unit prices: one row per company, price kind, brand, school, item, model year and effective
-- date. The key leads with the school so that a school's price grid and the terminal's lookup
-- (school, item, brand) reach their rows through it; the item index serves the price grid of one
-- item, which reads an item and its sub-items across every school. Dates are 'YYYY-MM-DD' texts,
-- so their text order is their order in time.
CREATE TABLE IF NOT EXISTS C_PRICE (
  COMPANY   VARCHAR(10) NOT NULL,
  GUBUN     VARCHAR(1)  NOT NULL,
  BRANDCD   VARCHAR(2)  NOT NULL,
  SCHOOLCD  VARCHAR(3)  NOT NULL,
  UNIFORMCD VARCHAR(6)  NOT NULL,
  YYYY      VARCHAR(4)  NOT NULL,
  BASICDT   VARCHAR(10) NOT NULL,
  PRICE     INTEGER     NOT NULL DEFAULT 0,
  REGDT     VARCHAR(19),
  REGUSER   VARCHAR(10),
  UPDDT     VARCHAR(19),
  UPDUSER   VARCHAR(10),
  PRIMARY KEY (COMPANY, GUBUN, SCHOOLCD, UNIFORMCD, BRANDCD, YYYY, BASICDT),
  CHECK (PRICE >= 0 AND PRICE <= 999999999)
);
CREATE INDEX IF NOT EXISTS IX_C_PRICE_ITEM ON C_PRICE (COMPANY, GUBUN, UNIFORMCD, SCHOOLCD, BRANDCD, YYYY, BASICDT);

-- School-led purchase contracts: one per company, model year, season, brand and school. A button
-- caption holds 100 characters (200 CP949 bytes); amounts are whole won.
CREATE TABLE IF NOT EXISTS C_G2B (
  COMPANY  VARCHAR(10)  NOT NULL,
  YYYY     VARCHAR(4)   NOT NULL,
  SEASON   VARCHAR(1)   NOT NULL,
  BRANDCD  VARCHAR(2)   NOT NULL,
  SCHOOLCD VARCHAR(3)   NOT NULL,
  GT30     VARCHAR(10),
  GT31     VARCHAR(10),
  GT32     VARCHAR(10),
  GT33     VARCHAR(10),
  GT34     VARCHAR(10),
  STARTDT  VARCHAR(10),
  ENDDT    VARCHAR(10),
  BTNNAME1 VARCHAR(200),
  PRICE1   INTEGER      NOT NULL DEFAULT 0,
  BTNNAME2 VARCHAR(200),
  PRICE2   INTEGER      NOT NULL DEFAULT 0,
  BTNNAME3 VARCHAR(200),
  PRICE3   INTEGER      NOT NULL DEFAULT 0,
  PRIMARY KEY (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD)
);
-- The price screens ask whether a school has a contract; the terminal asks for a school's contract.
CREATE INDEX IF NOT EXISTS IX_C_G2B_SCHOOL ON C_G2B (COMPANY, SCHOOLCD);
