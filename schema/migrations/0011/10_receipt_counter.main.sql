-- The last receipt number issued per shop. A save that draws a number moves the row from the value
-- it read to the next one, so two terminals never hand out the same number.
CREATE TABLE IF NOT EXISTS C_RECEIPTNO (
  COMPANY   VARCHAR(10) NOT NULL,
  STORECD   VARCHAR(2)  NOT NULL,
  RECEIPTNO INTEGER     NOT NULL DEFAULT 0,
  PRIMARY KEY (COMPANY, STORECD)
);
