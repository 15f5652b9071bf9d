-- One item's stock is summed from its lines on the purchase and sale accounts
-- with their document, side and quantities: this index alone serves it, where
-- the item index needed a read of every line of a busy item. It also serves
-- every lookup by item, so the plain item index goes.
CREATE INDEX IX_VoucherDetails_Item_Stock ON VoucherDetails (ItemID, AccountNo, VoucherID, DrOrCr, Qty, Bonus);
DROP INDEX IX_VoucherDetails_ItemID;
