-- One school-led contract in force for the demonstration shop's model year, so a sale at the
-- terminal for 한빛중 shows the school's transfer beside the general sale of the other schools.
-- It runs from January 1 of the server's year to the end of the next, for both seasons.
INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, GT30, GT31, GT32, GT33, GT34, STARTDT, ENDDT,
  BTNNAME1, PRICE1, BTNNAME2, PRICE2, BTNNAME3, PRICE3)
SELECT S.COMPANY, S.CURRYYYY, 'A', S.BRANDCD, '001', '2', 'B', '1', '2', '1',
       SUBSTR(q_now(), 1, 4) || '-01-01',
       CAST(CAST(SUBSTR(q_now(), 1, 4) AS INTEGER) + 1 AS VARCHAR(4)) || '-12-31',
       '학교이체', 150000, '', 0, '', 0
  FROM C_STORE S
 WHERE S.COMPANY = :company AND S.STORECD = '01' AND S.CURRYYYY IS NOT NULL
ON CONFLICT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) DO NOTHING;
