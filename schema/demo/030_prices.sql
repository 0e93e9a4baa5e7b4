-- Regular and special prices of the demonstration brand for every item its schools wear, in force
-- from January 1 of the server's year for next year's, this year's and last year's models, so the
-- sale screen prices a line whatever model year the shop works in. The special price is 10% less.
INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE, REGDT, REGUSER, UPDDT, UPDUSER)
SELECT W.COMPANY, K.GUBUN, '01', W.SCHOOLCD, W.UNIFORMCD,
       CAST(CAST(SUBSTR(q_now(), 1, 4) AS INTEGER) + Y.OFFS AS VARCHAR(4)),
       SUBSTR(q_now(), 1, 4) || '-01-01',
       W.PRICE * K.PCT / 100, q_now(), 'demo', q_now(), 'demo'
  FROM (SELECT DISTINCT SU.COMPANY, SU.SCHOOLCD,
               RTRIM(SU.SEASON) || RTRIM(SU.DIVIDE) || SUBSTR(RTRIM(SU.UNIFORMSEQ) || '  ', 1, 2) || RTRIM(SU.UNIFORMCOMSEQ) AS UNIFORMCD,
               CASE U.UNITYPE WHEN '01' THEN 189000 WHEN '02' THEN 69000 ELSE 32000 END AS PRICE
          FROM C_SCHOOLUNIFORM SU
          JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE
                          AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ
         WHERE SU.COMPANY = :company) W
 CROSS JOIN (SELECT 'B' AS GUBUN, 100 AS PCT UNION ALL SELECT 'S', 90) K
 CROSS JOIN (SELECT 1 AS OFFS UNION ALL SELECT 0 UNION ALL SELECT -1) Y
 WHERE W.COMPANY = :company
ON CONFLICT (COMPANY, GUBUN, SCHOOLCD, UNIFORMCD, BRANDCD, YYYY, BASICDT) DO NOTHING;
