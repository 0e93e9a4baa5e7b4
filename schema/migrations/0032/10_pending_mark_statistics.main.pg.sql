-- A unit's reservation mark is told from a date by its length (a pending mark is short). The
-- planner has no figures for such an expression and took one unit row in two hundred to be
-- pending: the stock lines then probed each pending unit's head and line one after another, where
-- most of a shop's unit rows are pending. The reservation screens test the same length. ANALYZE
-- (and autovacuum's) gathers the lengths' figures from now on.
CREATE STATISTICS IF NOT EXISTS ST_S_REPAIRDETAIL_RESERVELEN ON (LENGTH(RTRIM(RESERVEDT))) FROM S_REPAIRDETAIL;
