-- How many unit rows hold a pending reservation (a short mark, not yet a date): the stock figure
-- and the reservation balance pick them by the mark's length, which the server cannot judge from
-- the column's own statistics; guessing a handful, it looked each one's head and line up apart.
CREATE STATISTICS IF NOT EXISTS ST_S_REPAIRDETAIL_RESERVEMARK ON (LENGTH(RTRIM(RESERVEDT))) FROM S_REPAIRDETAIL;
