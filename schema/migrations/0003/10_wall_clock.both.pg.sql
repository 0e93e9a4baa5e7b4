-- The server time is the wall clock, as on SQLite: LOCALTIMESTAMP stays at the start of the
-- transaction, so two rows written in one long save would carry the same time.
CREATE OR REPLACE FUNCTION q_now() RETURNS VARCHAR AS $$
  SELECT to_char(clock_timestamp(), 'YYYY-MM-DD HH24:MI:SS')::VARCHAR
$$ LANGUAGE SQL VOLATILE;

CREATE OR REPLACE FUNCTION q_today() RETURNS VARCHAR AS $$
  SELECT to_char(clock_timestamp(), 'YYYYMMDD')::VARCHAR
$$ LANGUAGE SQL VOLATILE;
