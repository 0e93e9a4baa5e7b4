-- The last bill number drawn per shop and year digit: the series letter and its sequence. A draw
-- moves the row from the values it read to the next ones, so two terminals of one shop never hand
-- out the same number; rows are never deleted, so a year digit that recurs goes on where it was.
CREATE TABLE IF NOT EXISTS C_BILLNO (
  COMPANY  VARCHAR(10) NOT NULL,
  YYYY     VARCHAR(1)  NOT NULL,
  STORECD  VARCHAR(2)  NOT NULL,
  BILLSEQA VARCHAR(1)  NOT NULL DEFAULT 'A',
  BILLSEQB VARCHAR(4)  NOT NULL DEFAULT '0001',
  PRIMARY KEY (COMPANY, YYYY, STORECD)
);
