-- The party's contact number on the document lines: its cell number when one
-- is written, else its phone. A cell number stored empty (or blank) no longer
-- hides the phone. The view is otherwise as it was.
DROP VIEW VW_Vouchers;

CREATE VIEW VW_Vouchers AS
SELECT Voucher.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, Voucher.SessionID, Voucher.ReadOnly,
       Voucher.EntryModel, Voucher.Remarks AS MasterRemarks, Voucher.SVoucherNo, Voucher.BillNo,
       Voucher.CustomerName, Voucher.FatherName,
       Voucher.Amount AS AmountM, Voucher.Expense, Voucher.SaleTax, Voucher.TotalAmount, Voucher.Discount,
       Voucher.InvDiscPercent, Voucher.InvDiscount, Voucher.NetAmount AS NetAmountM, Voucher.Cash,
       Voucher.AddLess, Voucher.PrvBalance,
       Voucher.BankAccountID, Party.AccountTitle AS BankAccountTitle,
       Party.AccountTitleUrdu AS BankAccountTitleUrdu, Party.Remarks AS BankAccountAddress,
       CASE WHEN TRIM(Party.CellNo) <> '' THEN Party.CellNo ELSE Party.Phone END AS BankAccountContactNo,
       Party.LiscNo, Party.LiscDate,
       Party.AreaID, PartyArea.AreaName, PartyArea.RegionID, PartyRegion.RegionName,
       Voucher.BookedByID, BookedBy.AccountTitle AS BookedByName, BookedBy.AccountTitleUrdu AS BookedByNameUrdu,
       BookedBy.CellNo AS BookedByCellNo,
       Voucher.DeliveredByID, DeliveredBy.AccountTitle AS DeliveredByName,
       DeliveredBy.AccountTitleUrdu AS DeliveredByNameUrdu, DeliveredBy.CellNo AS DeliveredByCellNo,
       Voucher.TransID, Trans.AccountTitle AS TransName, Trans.AccountTitleUrdu AS TransNameUrdu,
       Combos.ComboName,
       VoucherDetails.VoucherDetailID, VoucherDetails.AccountNo, LineAccount.AccountTitle,
       LineAccount.ParentAccount, VoucherDetails.DrOrCr, VoucherDetails.Amount,
       VoucherDetails.Amount AS ActualAmount,
       CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount ELSE 0 END AS Debit,
       CASE WHEN VoucherDetails.DrOrCr = 'Cr' THEN VoucherDetails.Amount ELSE 0 END AS Credit,
       COALESCE(VoucherDetails.Remarks, Voucher.Remarks) AS Remarks,
       VoucherDetails.ItemID, Items.ItemCode, Items.ItemName, Items.ItemNameUrdu, Items.InUnit,
       Items.GroupID, Groups.GroupName,
       VoucherDetails.BatchNo, VoucherDetails.ExpiryDate, VoucherDetails.Qty, VoucherDetails.Bonus,
       VoucherDetails.Rate, VoucherDetails.STaxPercent, VoucherDetails.STaxAmount, VoucherDetails.DiscPercent,
       VoucherDetails.DiscAmount, VoucherDetails.NetAmount, VoucherDetails.PSize, VoucherDetails.Packs,
       VoucherDetails.Lose, VoucherDetails.PackRate, VoucherDetails.FQTY, VoucherDetails.FAT
FROM VoucherDetails
INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID
LEFT OUTER JOIN Accounts LineAccount ON LineAccount.AccountNo = VoucherDetails.AccountNo
LEFT OUTER JOIN Accounts Party ON Party.AccountNo = Voucher.BankAccountID
LEFT OUTER JOIN Area PartyArea ON PartyArea.AreaID = Party.AreaID
LEFT OUTER JOIN Region PartyRegion ON PartyRegion.RegionID = PartyArea.RegionID
LEFT OUTER JOIN Accounts BookedBy ON BookedBy.AccountNo = Voucher.BookedByID
LEFT OUTER JOIN Accounts DeliveredBy ON DeliveredBy.AccountNo = Voucher.DeliveredByID
LEFT OUTER JOIN Accounts Trans ON Trans.AccountNo = Voucher.TransID
LEFT OUTER JOIN Combos ON Combos.ComboID = Voucher.TransID
LEFT OUTER JOIN Items ON Items.ItemID = VoucherDetails.ItemID
LEFT OUTER JOIN Groups ON Groups.GroupID = Items.GroupID;
