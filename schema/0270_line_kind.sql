-- Each line also carries its document's kind, the first three letters of its
-- number ("SI-", "STR"), so the stock figures of a kind come from the stock
-- lines' index alone instead of visiting every document of the period. The
-- line writer copies it with the date and session; a document's number never
-- changes once it is saved.
ALTER TABLE VoucherDetails ADD COLUMN VoucherKind VARCHAR(3);
UPDATE VoucherDetails
   SET VoucherKind = (SELECT SUBSTR(Voucher.VoucherNo, 1, 3) FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID);
-- The stock summaries read the kind and the amount beside the quantities.
-- Only item lines are in it: the accounts' figures keep to the narrower
-- index on account, session and date.
DROP INDEX IX_VoucherDetails_Stock_Date;
CREATE INDEX IX_VoucherDetails_Stock_Date ON VoucherDetails (AccountNo, SessionID, VoucherDate, ItemID, DrOrCr, Qty, Bonus, BatchNo, VoucherKind, Amount)
    WHERE ItemID IS NOT NULL;
