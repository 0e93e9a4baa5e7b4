-- A receivable line keeps its amount when it is closed, however it was closed. The open
-- receivables list used to negate it as it closed it, while a collection's completion kept it, so
-- the sale lookup, the reprint and the refund read a closed receivable as negative. A receivable is
-- booked above zero, so a negative one is one the list turned; the cancel line a refund wrote for
-- it took the opposite sign and is turned back with it. The deleted slips' copies alike.
UPDATE S_ADJUST SET APPAMT = -1 * APPAMT
 WHERE (PAYNAME = '미수금' AND APPAMT < 0) OR (PAYNAME = '미수금취소' AND APPAMT > 0);
UPDATE S_ADJUST_DEL_BACK SET APPAMT = -1 * APPAMT
 WHERE (PAYNAME = '미수금' AND APPAMT < 0) OR (PAYNAME = '미수금취소' AND APPAMT > 0);
