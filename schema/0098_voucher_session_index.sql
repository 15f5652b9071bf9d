-- Stock and balances count only the lines of one session, and the session is
-- on the document: every line they sum looks up its document by key for that
-- one column. With the session beside the key in an index, PostgreSQL answers
-- from the index alone instead of reading each document's row (a sale's stock
-- re-check and the party's previous balance read hundreds of them at each
-- save). SQLite finds the row by its key directly and has no use for it.
{{POSTGRES ONLY}}
CREATE INDEX IX_Voucher_ID_Session ON Voucher (VoucherID, SessionID);
