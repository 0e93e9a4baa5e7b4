-- Which terminal is at what money is for: an order being sold or paid (PART empty), or one
-- payment line of a completed order being collected or refunded (PART 'A' and the line's PAYSEQ;
-- a collection's own lines are held through the receivable they pay). A terminal takes the hold
-- before any money moves and keeps it while its window is open; no other terminal takes, pays,
-- collects, refunds or deletes the same thing while the hold is live. A hold left unrenewed
-- lapses, so a dead terminal keeps nobody out for long. Order claims lived in S_ORDERWRITE before;
-- its CLAIMBY and CLAIMTM are no longer read.
CREATE TABLE IF NOT EXISTS S_HOLD (
  COMPANY VARCHAR(10)  NOT NULL,
  STORECD VARCHAR(2)   NOT NULL,
  ORDDT   VARCHAR(8)   NOT NULL,
  ORDSEQ  VARCHAR(3)   NOT NULL,
  PART    VARCHAR(20)  NOT NULL DEFAULT '',
  HELDBY  VARCHAR(120) NOT NULL DEFAULT '',
  HELDTM  VARCHAR(19)  NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY, STORECD, ORDDT, ORDSEQ, PART)
);
CREATE INDEX IF NOT EXISTS IX_S_HOLD_HELDBY ON S_HOLD (HELDBY);
