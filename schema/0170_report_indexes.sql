-- The account reports read the documents of one session in date order and
-- the lines of each document: with the key beside the date the session's
-- documents come from the index alone, and with the account, side and amount
-- beside the document key (and the item columns the stock reports read) so
-- do their lines. The wider indexes take the place of the narrow ones, which
-- every read by document (and the delete cascade) used.
CREATE INDEX IX_Voucher_Session_Date_ID ON Voucher (SessionID, VoucherDate, VoucherID);
DROP INDEX IX_Voucher_Session_Date;
CREATE INDEX IX_VoucherDetails_Voucher_Cover ON VoucherDetails (VoucherID, AccountNo, DrOrCr, Amount, ItemID, Qty, Bonus);
DROP INDEX IX_VoucherDetails_VoucherID;
