-- Statement audit: one row per statement run through the execute routine, never read back.
CREATE TABLE IF NOT EXISTS SQLTEXT (
  SQLTEXT  TEXT,
  REGDTTM  VARCHAR(19)
);
