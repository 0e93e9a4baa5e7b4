-- The size table of each shop's school item in each model year, where the size view has labels for
-- it: the rows of VIW_SCHUNIFOMSIZE without the labels, for the lists that only need to know which
-- items are sized. SQLite orders the size view's join quickly and narrows it by a reader's company,
-- shop and year, so here it is read as it stands.
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZETAB;
CREATE VIEW VIW_SCHUNIFOMSIZETAB AS
SELECT DISTINCT COMPANY, STORECD, SCHOOLCD, CD, BSYYYY, SIZETAB
  FROM VIW_SCHUNIFOMSIZE;
