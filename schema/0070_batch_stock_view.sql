-- The stock of each item per batch in the current session: the quantities
-- (with the bonus) of the item lines on the configured purchase and sale
-- accounts, in on the debit side and out on the credit side. Batches whose
-- stock has run out are left out.
-- Made again, unchanged, by 0075_item_name_lengths.sql.
CREATE VIEW vw_BatchWiseStock AS
SELECT Items.ItemName, Items.ItemID, VoucherDetails.BatchNo,
       SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Qty + VoucherDetails.Bonus
                ELSE -(VoucherDetails.Qty + VoucherDetails.Bonus) END) AS StockQty,
       Items.ItemCode, Groups.GroupName
FROM VoucherDetails
INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID
INNER JOIN SessionInfo ON SessionInfo.SessionID = Voucher.SessionID AND SessionInfo.CurrentSession = 1
INNER JOIN AppConfig ON VoucherDetails.AccountNo IN (AppConfig.PurchaseAccount, AppConfig.SaleAccount)
INNER JOIN Items ON Items.ItemID = VoucherDetails.ItemID
LEFT OUTER JOIN Groups ON Groups.GroupID = Items.GroupID
GROUP BY Items.ItemName, Items.ItemID, VoucherDetails.BatchNo, Items.ItemCode, Groups.GroupName
HAVING SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Qty + VoucherDetails.Bonus
                ELSE -(VoucherDetails.Qty + VoucherDetails.Bonus) END) <> 0;
