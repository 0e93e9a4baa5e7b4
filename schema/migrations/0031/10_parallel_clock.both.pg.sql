-- The wall clock may be read by a parallel worker: it calls nothing but the server's own
-- parallel-safe clock and formatting. Unmarked, it kept every query over the size views (which
-- read it for the current model year) to one process, so a report that counts a period's units
-- before it meets the sizes probed each head's units and lines one after another.
ALTER FUNCTION q_now() PARALLEL SAFE;
ALTER FUNCTION q_today() PARALLEL SAFE;
