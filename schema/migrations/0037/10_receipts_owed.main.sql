-- A receipt a terminal owes the customer: written in the unit that completes a sale or a
-- collection (or that stores a collection's approval the payment journal kept), deleted once the
-- receipt went to the printer. PAYSEQ 0 is the sale's receipt, any other the collection receipt
-- of that receivable line. TERMINAL names the terminal session that owes it; a terminal that
-- starts again (the same machine, user and base folder) is told of what its earlier copy left.
CREATE TABLE IF NOT EXISTS S_RECEIPTOWED (
  COMPANY  VARCHAR(10) NOT NULL,
  STORECD  VARCHAR(2)  NOT NULL,
  ORDDT    VARCHAR(8)  NOT NULL,
  ORDSEQ   VARCHAR(3)  NOT NULL,
  PAYSEQ   INTEGER     NOT NULL DEFAULT 0,
  TERMINAL VARCHAR(80) NOT NULL DEFAULT '',
  OWEDTM   VARCHAR(19) NOT NULL DEFAULT '',
  PRIMARY KEY (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ)
);
