-- The codes the school-led purchase contract and the terminal compare with: price kinds are the
-- kinds of the unit prices ('B' regular first, the day opening's preselected entry), the roster
-- check locks the transfer on '1', and the full transfer is named as the checkout compares it.
-- A contract naming the old codes cannot exist yet: the contracts arrive after this version.
DELETE FROM C_GONGTONG WHERE L_GRP_COD = '31' AND S_GRP_COD IN ('1', '2');
INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES
  ('31', 'B', '정상단가', 1, 'Y'),
  ('31', 'S', '특별단가', 2, 'Y')
ON CONFLICT (L_GRP_COD, S_GRP_COD) DO NOTHING;

DELETE FROM C_GONGTONG WHERE L_GRP_COD = '33' AND S_GRP_COD IN ('Y', 'N');
INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES
  ('33', '1', '대조', 1, 'Y'),
  ('33', '2', '미대조', 2, 'Y')
ON CONFLICT (L_GRP_COD, S_GRP_COD) DO NOTHING;

UPDATE C_GONGTONG SET GRP_NAM = '전액' WHERE L_GRP_COD = '30' AND S_GRP_COD = '1' AND GRP_NAM = '전액이체';
