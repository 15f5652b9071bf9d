-- The posting lines with their document's header, as balances, stock figures
-- and reports read them, and each account's balance per session.

-- One row per posting line. Debit and Credit split the amount by side, as
-- the trial balance totals it from VoucherDetails by DrOrCr. InQty and OutQty
-- move stock: an item line's quantity with its bonus (free goods move too),
-- in on the debit side, out on the credit side. Remarks is the line's
-- narration, or the document's when the line has none.
-- Made again, unchanged, by 0075_item_name_lengths.sql.
CREATE VIEW vw_VouchersDetail AS
SELECT VoucherDetails.VoucherDetailID, VoucherDetails.VoucherID,
       Voucher.VoucherNo, Voucher.VoucherDate, Voucher.SessionID,
       COALESCE(VoucherDetails.Remarks, Voucher.Remarks) AS Remarks,
       Voucher.Remarks AS VoucherRemarks,
       VoucherDetails.AccountNo, Accounts.AccountTitle, Accounts.ParentAccount,
       VoucherDetails.DrOrCr, VoucherDetails.Amount,
       CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END AS Debit,
       CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END AS Credit,
       VoucherDetails.ItemID, Items.ItemName, VoucherDetails.BatchNo, Items.InUnit, Items.GroupID,
       VoucherDetails.Qty, VoucherDetails.Bonus, VoucherDetails.Rate, VoucherDetails.NetAmount,
       VoucherDetails.ExpiryDate,
       CASE WHEN VoucherDetails.ItemID IS NOT NULL AND VoucherDetails.DrOrCr = 'Dr'
            THEN VoucherDetails.Qty + VoucherDetails.Bonus ELSE 0 END AS InQty,
       CASE WHEN VoucherDetails.ItemID IS NOT NULL AND VoucherDetails.DrOrCr = 'Cr'
            THEN VoucherDetails.Qty + VoucherDetails.Bonus ELSE 0 END AS OutQty,
       Voucher.BankAccountID
FROM VoucherDetails
INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID
LEFT OUTER JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo
LEFT OUTER JOIN Items ON Items.ItemID = VoucherDetails.ItemID;

-- One row per account and session that has an opening row: the opening
-- balance and the balance after every line of the session.
CREATE VIEW CurrentAccountsBalance AS
SELECT SessionBalances.AccountNo, SessionBalances.SessionID, SessionBalances.OpeningBal,
       SessionBalances.OpeningBal
       + COALESCE((SELECT SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount
                                   ELSE -VoucherDetails.Amount END)
                   FROM VoucherDetails
                   INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID
                   WHERE VoucherDetails.AccountNo = SessionBalances.AccountNo
                     AND Voucher.SessionID = SessionBalances.SessionID), 0) AS CurrentBalance
FROM SessionBalances;

-- The next document number: number parts are plain decimals without leading
-- zeros, so within one kind (the first three characters tell the kinds apart)
-- the longest number, then the highest text, is the highest number. This index
-- hands it over without reading the session's other documents.
CREATE INDEX IX_Voucher_Number ON Voucher (SessionID, SUBSTR(VoucherNo, 1, 3), LENGTH(VoucherNo), VoucherNo);

CREATE INDEX IX_Orders_Number ON Orders (SessionID, SUBSTR(OrderNo, 1, 3), LENGTH(OrderNo), OrderNo);
