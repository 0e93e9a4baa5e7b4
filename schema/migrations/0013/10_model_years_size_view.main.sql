-- The model-year list and the size labels of the stock screens, made so that the engines narrow a
-- screen's shop, school and year before they expand anything. The lists are the ones version 10
-- gives: every model year from the earliest brand size year, shop year or sale line year to one
-- past the latest, and per shop, school, item and year the size table and labels of the brand's
-- latest size year not after the model year, else of the current calendar year.

-- The stock view, the second size view and the size-table view read the size view or the year
-- list; later versions make them again.
DROP VIEW IF EXISTS VIW_STOCKQTY_temp;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZETAB;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZE2;
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZE;
DROP VIEW IF EXISTS VIW_BSYYYY;

-- Every four-digit year once. A year list computed by recursion is a black box to both planners:
-- nothing narrows it, and a view over it is expanded for every year before a filter applies.
CREATE TABLE IF NOT EXISTS C_MODELYEAR (
  Y      INTEGER    NOT NULL PRIMARY KEY,
  BSYYYY VARCHAR(4) NOT NULL UNIQUE
);
WITH RECURSIVE N (Y) AS (SELECT 1000 UNION ALL SELECT Y + 1 FROM N WHERE Y < 9999)
INSERT INTO C_MODELYEAR (Y, BSYYYY)
SELECT Y, CAST(Y AS VARCHAR(4)) FROM N WHERE Y IS NOT NULL
ON CONFLICT (Y) DO NOTHING;

-- The sale lines' earliest and latest model year are read through this index, not by a scan of
-- every sale line.
CREATE INDEX IF NOT EXISTS IX_S_ORDERDETAIL_YYYY ON S_ORDERDETAIL (YYYY);

-- The bounds are computed once per statement. Years that are not four digits are left out of the
-- shops' and sale lines' years; in digits, text order is number order.
CREATE VIEW VIW_BSYYYY AS
SELECT MY.BSYYYY
  FROM C_MODELYEAR MY
 WHERE MY.Y >= (SELECT MIN(K.Y) FROM (
                  SELECT MIN(CAST(YYYY AS INTEGER)) AS Y FROM C_BRANDSIZE
                  UNION ALL
                  SELECT MIN(CAST(CURRYYYY AS INTEGER)) AS Y FROM C_STORE
                   WHERE LENGTH(CURRYYYY) = 4 AND TRIM(CURRYYYY, '0123456789') = ''
                  UNION ALL
                  SELECT CAST(F.YYYY AS INTEGER) AS Y FROM (
                    SELECT YYYY FROM S_ORDERDETAIL
                     WHERE YYYY BETWEEN '0000' AND '9999' AND LENGTH(YYYY) = 4 AND TRIM(YYYY, '0123456789') = ''
                     ORDER BY YYYY LIMIT 1) F) K)
   AND MY.Y <= (SELECT MAX(K.Y) + 1 FROM (
                  SELECT MAX(CAST(YYYY AS INTEGER)) AS Y FROM C_BRANDSIZE
                  UNION ALL
                  SELECT MAX(CAST(CURRYYYY AS INTEGER)) AS Y FROM C_STORE
                   WHERE LENGTH(CURRYYYY) = 4 AND TRIM(CURRYYYY, '0123456789') = ''
                  UNION ALL
                  SELECT CAST(L.YYYY AS INTEGER) AS Y FROM (
                    SELECT YYYY FROM S_ORDERDETAIL
                     WHERE YYYY BETWEEN '0000' AND '9999' AND LENGTH(YYYY) = 4 AND TRIM(YYYY, '0123456789') = ''
                     ORDER BY YYYY DESC LIMIT 1) L) K);

-- DISTINCT keeps the view one unit that each engine plans apart and into which it moves the
-- caller's shop, school and year: the shop's school row, that school's items and one year, so the
-- size rows are found by their full key. One item worn by boys and girls is one row.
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

-- Read by no statement: it gives the planners the statistics of a school's teen scope, without
-- which PostgreSQL takes every school to match almost no size row, counts the view as one row
-- and joins the order lines to it row by row.
CREATE INDEX IF NOT EXISTS IX_C_SCHOOL_TEENSCOPE
    ON C_SCHOOL ((CASE WHEN SCHOOLLEVEL = '3' THEN 'L' ELSE 'H' END));
