-- The size table of each shop's school item in each model year, where the size view has labels for
-- it: the rows of VIW_SCHUNIFOMSIZE without the labels, for the lists that only need to know which
-- items are sized. PostgreSQL ordered the size view's join of seven tables for longer than one
-- shop's year took to read (10 to 20 ms of planning against 5 of reading, growing with the
-- companies in the database). Here the same rule stands in three units the server plans apart and
-- still narrows by a reader's company, shop and year: the shop's school items with their size table
-- and teen scope, the shop's brand with the size year that serves each model year, and the brand's
-- size row by its full key. The size view keeps its one join: the lists that join it to many rows
-- plan better on its figures.
DROP VIEW IF EXISTS VIW_SCHUNIFOMSIZETAB;
CREATE VIEW VIW_SCHUNIFOMSIZETAB AS
SELECT DISTINCT I.COMPANY, I.STORECD, I.SCHOOLCD, I.CD, SY.BSYYYY, I.SIZETAB
  FROM (SELECT DISTINCT SS.COMPANY, SS.STORECD, SS.SCHOOLCD,
               (RTRIM(SU.SEASON) || RTRIM(SU.DIVIDE) || SUBSTR(RTRIM(SU.UNIFORMSEQ) || '  ', 1, 2) || RTRIM(SU.UNIFORMCOMSEQ)) AS CD,
               U.SIZETAB, CASE WHEN SC.SCHOOLLEVEL = '3' THEN 'L' ELSE 'H' END AS TEENSCOPE
          FROM C_STORESCHOOL SS
          JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD
          JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD
          JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE
                          AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ) I
  JOIN (SELECT DISTINCT ST.COMPANY, ST.STORECD, ST.BRANDCD, Y.BSYYYY,
               COALESCE(
                 (SELECT MAX(B2.YYYY) FROM C_BRANDSIZE B2
                   WHERE B2.COMPANY = ST.COMPANY AND B2.BRANDCD = ST.BRANDCD AND B2.YYYY <= Y.BSYYYY),
                 (SELECT MAX(B3.YYYY) FROM C_BRANDSIZE B3
                   WHERE B3.COMPANY = ST.COMPANY AND B3.BRANDCD = ST.BRANDCD
                     AND B3.YYYY = SUBSTR(q_now(), 1, 4))) AS SIZEYYYY
          FROM C_STORE ST
         CROSS JOIN VIW_BSYYYY Y) SY ON SY.COMPANY = I.COMPANY AND SY.STORECD = I.STORECD
  JOIN C_BRANDSIZE B ON B.COMPANY = SY.COMPANY AND B.BRANDCD = SY.BRANDCD AND B.YYYY = SY.SIZEYYYY
                    AND B.SIZETAB = I.SIZETAB AND B.TEENSCOPE = I.TEENSCOPE;
