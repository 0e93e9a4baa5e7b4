-- Two terminals may hold one order. WRITEVER counts the writes of the order: every write compares
-- it with the count its terminal read and advances it, so a terminal that read an older state
-- writes nothing. CLAIMBY and CLAIMTM name the terminal at the order and when it last said so; a
-- claim left unrenewed lapses, and only then do other terminals list the order as left behind.
-- A row is made by the first write of its order; an order without one has had no guarded write.
CREATE TABLE IF NOT EXISTS S_ORDERWRITE (
  COMPANY  VARCHAR(10) NOT NULL,
  STORECD  VARCHAR(2)  NOT NULL,
  ORDDT    VARCHAR(8)  NOT NULL,
  ORDSEQ   VARCHAR(3)  NOT NULL,
  WRITEVER INTEGER     NOT NULL DEFAULT 0,
  CLAIMBY  VARCHAR(80) NOT NULL DEFAULT '',
  CLAIMTM  VARCHAR(19) NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY, STORECD, ORDDT, ORDSEQ)
);
