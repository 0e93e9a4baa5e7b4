-- The server time may be read once per scan: a volatile function in a view keeps the server from
-- moving a reader's conditions into the view (it computes the view whole, for every company and
-- shop). Each call still reads the wall clock, so two statements of one save see their own times.
ALTER FUNCTION q_now() STABLE;
