-- The item and document summaries read one kind of document ("SI-", "PR-")
-- over a period: with the date beside the kind, a day or a month of one kind
-- comes from the index alone. (Other report steps may ask for the same index.)
CREATE INDEX IF NOT EXISTS IX_Voucher_Kind_Date ON Voucher (SUBSTR(VoucherNo, 1, 3), VoucherDate, VoucherID);
