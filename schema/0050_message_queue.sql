-- The message queue and log of text messages. A row is queued (IsSMS 1,
-- IsProcessed 0, IsFailed 0), sent (IsProcessed 1), failed (IsFailed 1) or
-- received (IsSMS 0). The SMS screens drop and create the table again from
-- this file when the user deletes all message data.
--
-- Writers bind ComTime, SentTime and HostName themselves: SQLite's
-- CURRENT_TIMESTAMP is UTC while the readers count days by the workstation's
-- clock, and neither database can name the writing workstation.
CREATE TABLE ComRecords (
    SrNo {{BIGID}},
    FromNo VARCHAR(21) NOT NULL,
    ToNo VARCHAR(21) NOT NULL,
    Body VARCHAR(500) NOT NULL,
    ComTime {{DATETIME}} NOT NULL DEFAULT CURRENT_TIMESTAMP,
    SentTime {{DATETIME}} NOT NULL DEFAULT CURRENT_TIMESTAMP,
    HostName VARCHAR(50) NOT NULL DEFAULT '',
    IsSMS SMALLINT NOT NULL DEFAULT 0,
    IsProcessed SMALLINT NOT NULL DEFAULT 0,
    IsFailed SMALLINT NOT NULL DEFAULT 0
);
