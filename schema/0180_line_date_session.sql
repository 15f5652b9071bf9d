-- Each line carries its document's date and session, so the figures of the
-- accounts over a session and period come from one index on the lines alone
-- instead of visiting every document of the session. The line writer copies
-- them from the document whenever it writes the lines (and an update writes
-- them again), so they always equal the document's.
ALTER TABLE VoucherDetails ADD COLUMN VoucherDate {{DATE}};
ALTER TABLE VoucherDetails ADD COLUMN SessionID INTEGER;
UPDATE VoucherDetails
   SET VoucherDate = (SELECT Voucher.VoucherDate FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID),
       SessionID = (SELECT Voucher.SessionID FROM Voucher WHERE Voucher.VoucherID = VoucherDetails.VoucherID);
-- Also covers the per-account totals without dates, which the narrower index
-- on account, side and amount served.
CREATE INDEX IX_VoucherDetails_Account_Session_Date ON VoucherDetails (AccountNo, SessionID, VoucherDate, DrOrCr, Amount);
DROP INDEX IX_VoucherDetails_Account_Side_Amount;
