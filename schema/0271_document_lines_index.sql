-- The document summaries sum each document's item lines over a kind and a
-- period: this index holds every column they read from the lines, so a
-- summary without a filter on the documents' own columns reads no document
-- until it has its sums.
CREATE INDEX IX_VoucherDetails_Kind_Date ON VoucherDetails (VoucherKind, VoucherDate, SessionID, VoucherID, ItemID, Amount, BatchNo);
