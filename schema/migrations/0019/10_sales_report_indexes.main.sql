-- The sales reports look up a school's contracts of a season for every sold line.
CREATE INDEX IF NOT EXISTS IX_C_G2B_SEASON ON C_G2B (COMPANY, SCHOOLCD, SEASON);
