-- A document screen moves among the documents of one kind in key order and
-- counts them. The kind is told by the number's first three characters
-- ("SI-", "STR"), the same expression the screens' base query uses; the
-- number itself is in the index so the rest of the test ("STR-") reads no
-- table row.
CREATE INDEX IX_Voucher_Kind ON Voucher (SUBSTR(VoucherNo, 1, 3), VoucherID, VoucherNo);
CREATE INDEX IX_Orders_Kind ON Orders (SUBSTR(OrderNo, 1, 3), OrderID, OrderNo);
