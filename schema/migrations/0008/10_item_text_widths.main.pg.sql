-- An item's name, button text and details ("사양") are limited in CP949 bytes, twice their width in
-- characters; PostgreSQL counts a VARCHAR in characters, so the columns take the byte limits.
-- SQLite does not enforce VARCHAR lengths.
ALTER TABLE C_UNIFORM ALTER COLUMN UNIFORMNAME TYPE VARCHAR(40);
ALTER TABLE C_UNIFORM ALTER COLUMN UNIFORMBTNVIEW TYPE VARCHAR(40);
ALTER TABLE C_UNIFORM ALTER COLUMN UNIFORMSPEC TYPE VARCHAR(100);
