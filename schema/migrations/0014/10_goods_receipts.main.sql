-- What has been received against each purchase-order line: the receipts of kind 'A', summed per
-- order line under the nine columns a receipt carries from its line. A receipt whose shipper is not
-- the line's supplier, or whose year, school, sex or item differs, counts against no line. Callers
-- outer-join the order lines to it on all nine columns, with the shop and year given, so that each
-- engine narrows the receipts to one shop before it sums them.

DROP VIEW IF EXISTS VIW_T_INBOUND;

CREATE VIEW VIW_T_INBOUND AS
SELECT COMPANY, STORECD, SCHOOLCD, SUDIVIDE, INYYYY, UNIFORMCD, ORDERDT, OUTBOUNDSTORE, ORDERSEQ,
       SUM(I01) AS I01,
       SUM(I02) AS I02,
       SUM(I03) AS I03,
       SUM(I04) AS I04,
       SUM(I05) AS I05,
       SUM(I06) AS I06,
       SUM(I07) AS I07,
       SUM(I08) AS I08,
       SUM(I09) AS I09,
       SUM(I10) AS I10,
       SUM(I11) AS I11,
       SUM(I12) AS I12,
       SUM(I13) AS I13,
       SUM(I14) AS I14,
       SUM(I15) AS I15,
       SUM(I16) AS I16,
       SUM(I17) AS I17,
       SUM(I18) AS I18,
       SUM(I19) AS I19,
       SUM(I20) AS I20,
       SUM(I21) AS I21,
       SUM(I22) AS I22,
       SUM(I23) AS I23,
       SUM(I24) AS I24
  FROM T_INBOUND
 WHERE INBOUNDGB = 'A'
 GROUP BY COMPANY, STORECD, SCHOOLCD, SUDIVIDE, INYYYY, UNIFORMCD, ORDERDT, OUTBOUNDSTORE, ORDERSEQ;
