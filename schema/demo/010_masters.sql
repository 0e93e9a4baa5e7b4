-- A demonstration shop with its brand, three schools and the items they wear. Both shops work in
-- the model year of the server's year.
INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, BRANDFULLNAME, BRANDMANAGER, BRANDTEL, USEYN, REMARK, REGDT, REGUSER, UPDDT, UPDUSER)
VALUES (:company, '01', '퀠모', '', '', '', 'Y', '', q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, BRANDCD) DO NOTHING;

INSERT INTO C_STORE (COMPANY, STORECD, STOREGB, STORENAME, STORENO, STOREFULLNAME, STORECEO, STORETEL, STOREADDRES,
  BANKNAME, ACCNO, DEPOSITOR, USEYN, REMARK, BRANDCD, VANCD, VANSTRCD, POSID, CASHBOX, PRTPORT, PRTTYPE, PRTSPEED,
  SET01, SET02, SET03, SET04, SET05, SET06, SET07, SET08, SET09, SET10, CURRYYYY, CURRSEASON, REGDT, REGUSER, UPDDT, UPDUSER)
VALUES (:company, '01', '1', '본점', '123-45-67890', '퀠모 교복 본점', '홍길동', '02-123-4567', '서울시 중구 세종대로 1',
  '국민은행', '123-456-789012', '홍길동', 'Y', '교환 및 환불은 7일 이내에 영수증을 지참하여 주십시오.', '01', '10008', '0001', 'DEMO000001', 'N', 1, 'C', '9600',
  '1', '2', '2', '1', '1', '1', '1', '2', '2', '2', SUBSTR(q_now(), 1, 4), 'N', q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, STORECD) DO NOTHING;

-- A second shop of the brand, so that a stock move from the terminal has somewhere to go and it
-- sells for two of the schools itself. Its name sorts after the first shop's, which the day
-- opening offers first.
INSERT INTO C_STORE (COMPANY, STORECD, STOREGB, STORENAME, STORENO, STOREFULLNAME, STORECEO, STORETEL, STOREADDRES,
  BANKNAME, ACCNO, DEPOSITOR, USEYN, REMARK, BRANDCD, VANCD, VANSTRCD, POSID, CASHBOX, PRTPORT, PRTTYPE, PRTSPEED,
  SET01, SET02, SET03, SET04, SET05, SET06, SET07, SET08, SET09, SET10, CURRYYYY, CURRSEASON, REGDT, REGUSER, UPDDT, UPDUSER)
VALUES (:company, '02', '1', '시내점', '123-45-67891', '퀠모 교복 시내점', '홍길동', '02-765-4321', '서울시 종로구 종로 2',
  '국민은행', '123-456-789013', '홍길동', 'Y', '교환 및 환불은 7일 이내에 영수증을 지참하여 주십시오.', '01', '10008', '0002', 'DEMO000002', 'N', 1, 'C', '9600',
  '1', '2', '2', '1', '1', '1', '1', '2', '2', '2', SUBSTR(q_now(), 1, 4), 'N', q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, STORECD) DO NOTHING;

INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLFULLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) VALUES
  (:company, '001', '한빛중', '한빛중학교', '1', '3', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '002', '누리고', '누리고등학교', '2', '1', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '003', '새봄여고', '새봄여자고등학교', '2', '2', 'Y', q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, SCHOOLCD) DO NOTHING;

INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) VALUES
  (:company, '01', '001', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '01', '002', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '01', '003', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '02', '002', 'Y', q_now(), 'demo', q_now(), 'demo'),
  (:company, '02', '003', 'Y', q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, STORECD, SCHOOLCD) DO NOTHING;

INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, UNIFORMBTNVIEW, UNIFORMSPEC, SIZETAB, SUBMAIN, UNITYPE, MIXUNIFORM, USEYN, DISP_SEQ, REGDT, REGUSER, UPDDT, UPDUSER) VALUES
  (:company, 'N', 'B', '01', '', '동복자켓(남)', '동복' || CHR(13) || CHR(10) || '자켓', '', 'J', '1', '01', '0', 'Y', 1, q_now(), 'demo', q_now(), 'demo'),
  (:company, 'N', 'B', '02', '', '동복바지', '동복' || CHR(13) || CHR(10) || '바지', '', 'P', '1', '02', '0', 'Y', 2, q_now(), 'demo', q_now(), 'demo'),
  (:company, 'N', 'G', '01', '', '동복자켓(여)', '동복' || CHR(13) || CHR(10) || '자켓', '', 'J', '1', '01', '0', 'Y', 3, q_now(), 'demo', q_now(), 'demo'),
  (:company, 'N', 'G', '02', '', '동복치마', '동복' || CHR(13) || CHR(10) || '치마', '', 'P', '1', '02', '0', 'Y', 4, q_now(), 'demo', q_now(), 'demo'),
  (:company, 'A', 'U', '01', '', '셔츠', '셔츠', '', 'T', '2', '03', '1', 'Y', 5, q_now(), 'demo', q_now(), 'demo'),
  (:company, 'S', 'U', '01', '', '하복티셔츠', '하복' || CHR(13) || CHR(10) || '티셔츠', '', 'T', '1', '03', '1', 'Y', 6, q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ) DO NOTHING;

INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, DISP_SEQ, BASESELECT, REGDT, REGUSER, UPDDT, UPDUSER) VALUES
  (:company, '001', 'N', '1', 'B', '01', '', 'Y', 1, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '001', 'N', '1', 'B', '02', '', 'Y', 2, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '001', 'A', '1', 'U', '01', '', 'Y', 3, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '001', 'N', '2', 'G', '01', '', 'Y', 1, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '001', 'N', '2', 'G', '02', '', 'Y', 2, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '001', 'A', '2', 'U', '01', '', 'Y', 3, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '002', 'N', '1', 'B', '01', '', 'Y', 1, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '002', 'N', '1', 'B', '02', '', 'Y', 2, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '003', 'N', '2', 'G', '01', '', 'Y', 1, NULL, q_now(), 'demo', q_now(), 'demo'),
  (:company, '003', 'N', '2', 'G', '02', '', 'Y', 2, NULL, q_now(), 'demo', q_now(), 'demo')
ON CONFLICT (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ) DO NOTHING;
