-- The server's time a number of seconds ago, as q_now() writes it: the holds compare with it to
-- tell a lapsed hold in the statement that takes or lists it.
CREATE OR REPLACE FUNCTION q_ago(seconds INTEGER) RETURNS VARCHAR AS $$
  SELECT to_char(clock_timestamp() - make_interval(secs => seconds), 'YYYY-MM-DD HH24:MI:SS')::VARCHAR
$$ LANGUAGE SQL VOLATILE;
