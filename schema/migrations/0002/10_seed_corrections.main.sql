-- Provided rows that an early release wrote differently; a database created since then already
-- holds the corrected rows, and nothing here touches a row a user made.

-- Screen numbers without the leading zero, as the menu and the screen table look them up.
UPDATE PROGLIST SET FORMNO = SMLID
 WHERE GUBUN = 3 AND PROGID LIKE 'TORVA%' AND FORMNO = ('0' || SMLID);

-- The VAN list holds the code the card approval path looks for (its rows come with version 1);
-- the three providers listed before it are gone.
DELETE FROM C_GONGTONG
 WHERE L_GRP_COD = '20'
   AND ((S_GRP_COD = '01' AND GRP_NAM = 'KCP')
     OR (S_GRP_COD = '02' AND GRP_NAM = 'KICC')
     OR (S_GRP_COD = '03' AND GRP_NAM = 'NICE'));
