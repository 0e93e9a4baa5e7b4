-- Rosters of the school-led purchase contracts: one entry per contract key and entry number.
-- Texts are as wide as the grid cell they are pasted into (100 CP949 bytes); UPDDT is the
-- server's time text. Participation is '1' (takes part) or anything else (does not).
CREATE TABLE IF NOT EXISTS C_G2B_STUDENT (
  COMPANY   VARCHAR(10)  NOT NULL,
  YYYY      VARCHAR(4)   NOT NULL,
  SEASON    VARCHAR(1)   NOT NULL,
  BRANDCD   VARCHAR(2)   NOT NULL,
  SCHOOLCD  VARCHAR(3)   NOT NULL,
  G2BSEQ    INTEGER      NOT NULL,
  SCHBAN    VARCHAR(100),
  SCHBUN    VARCHAR(100),
  STUDNAME  VARCHAR(100),
  STUDDIV   VARCHAR(100),
  G2BSTATE  VARCHAR(100),
  G2BAMT    INTEGER      NOT NULL DEFAULT 0,
  G2BCHOICE VARCHAR(100),
  BILLNO    VARCHAR(20),
  REGDT     VARCHAR(8),
  REGTM     VARCHAR(5),
  UPDDT     VARCHAR(19),
  UPDUSER   VARCHAR(10),
  PRIMARY KEY (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ)
);
-- The status report counts a school's roster whatever the brand; the refund and the report find
-- an entry by its bill number.
CREATE INDEX IF NOT EXISTS IX_C_G2B_STUDENT_SCHOOL ON C_G2B_STUDENT (COMPANY, YYYY, SEASON, SCHOOLCD);
CREATE INDEX IF NOT EXISTS IX_C_G2B_STUDENT_BILL ON C_G2B_STUDENT (COMPANY, BILLNO);

-- Order heads of the terminal's sales. Widths given in characters hold twice as many bytes.
CREATE TABLE IF NOT EXISTS S_ORDERHEAD (
  COMPANY      VARCHAR(10) NOT NULL,
  STORECD      VARCHAR(2)  NOT NULL,
  ORDDT        VARCHAR(8)  NOT NULL,
  ORDSEQ       VARCHAR(3)  NOT NULL,
  SCHOOLCD     VARCHAR(3),
  CUSTNAME     VARCHAR(40),
  CUSTTEL      VARCHAR(26),
  YYYY         VARCHAR(4),
  G2BAMT       INTEGER     NOT NULL DEFAULT 0,
  G2BGUBUN     VARCHAR(50),
  ORDMEMO      VARCHAR(400),
  POSGB        VARCHAR(10),
  HANDDT       VARCHAR(8),
  REGDT        VARCHAR(8),
  REGTM        VARCHAR(5),
  WAITNO       VARCHAR(3),
  STATNM       VARCHAR(10) NOT NULL DEFAULT '',
  DCPRO        INTEGER     NOT NULL DEFAULT 0,
  DCAMT        INTEGER     NOT NULL DEFAULT 0,
  SALEAMT      INTEGER     NOT NULL DEFAULT 0,
  RECVAMT      INTEGER     NOT NULL DEFAULT 0,
  RETUAMT      INTEGER     NOT NULL DEFAULT 0,
  BILLNO       VARCHAR(20),
  SCHBAN       VARCHAR(4),
  SCHBUN       VARCHAR(4),
  SCHLEV       VARCHAR(1),
  SCHDIV       VARCHAR(10),
  RECEIPTNO    VARCHAR(5),
  CANCELDT     VARCHAR(19),
  CANCELG2BAMT INTEGER     NOT NULL DEFAULT 0,
  PRIMARY KEY (COMPANY, STORECD, ORDDT, ORDSEQ)
);
-- The school-paid purchases of a school and year (status report, terminal panel) and the sale of
-- a bill number (roster stamps, refund).
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_SCHOOL ON S_ORDERHEAD (COMPANY, SCHOOLCD, YYYY);
CREATE INDEX IF NOT EXISTS IX_S_ORDERHEAD_BILL ON S_ORDERHEAD (COMPANY, BILLNO);
