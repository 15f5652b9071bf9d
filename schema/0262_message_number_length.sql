-- Message numbers as long as a phone number may be: "+" and 20 digits.
-- SQLite keeps a text of any length whatever its declared size; PostgreSQL
-- holds a column to its size. No view reads the message queue.

{{POSTGRES ONLY}}
ALTER TABLE ComRecords
    ALTER COLUMN FromNo TYPE VARCHAR(21),
    ALTER COLUMN ToNo TYPE VARCHAR(21);
