-- Item names as long as the item screens take them: 75 characters for the
-- name and for the Urdu name (the barcode's 30 already fit).
--
-- SQLite keeps a text of any length whatever its declared size; PostgreSQL
-- holds a column to its size, and will not change the type of a column that
-- a view reads. So the views over Items are dropped, the columns widened on
-- PostgreSQL, and the views made again from the same text on both databases.
-- These definitions are the current ones of the three views.

DROP VIEW vw_BatchWiseStock;

DROP VIEW vw_Items;

DROP VIEW vw_VouchersDetail;

{{POSTGRES ONLY}}
ALTER TABLE Items
    ALTER COLUMN ItemName TYPE VARCHAR(75),
    ALTER COLUMN ItemNameUrdu TYPE VARCHAR(75);

-- One row per posting line (see the posting views).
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

-- The items with their group's type and their group, company and rack names.
CREATE VIEW vw_Items AS
SELECT Items.ItemID, Items.ItemCode, Items.BarCode, Items.ItemName, Items.ItemNameUrdu, Items.InUnit,
       Items.PRate, Items.SRate, Items.ReOrder, Items.PRate2, Items.SRate2,
       Items.GroupID, Groups.GroupName, Groups.Type,
       Items.CompanyID, Company.CompanyName,
       Items.RackID, Rack.RackName,
       Items.Discontinue
FROM Items
LEFT OUTER JOIN Groups ON Groups.GroupID = Items.GroupID
LEFT OUTER JOIN Company ON Company.CompanyID = Items.CompanyID
LEFT OUTER JOIN Rack ON Rack.RackID = Items.RackID;

-- The stock of each item per batch in the current session; batches whose
-- stock has run out are left out.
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
