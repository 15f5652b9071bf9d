-- An account's balance reads its lines with their document and amount from
-- this index alone: on a million lines the balance of a customer took five to
-- ten times longer through the account index plus a read of each line.
CREATE INDEX IX_VoucherDetails_Account_Voucher ON VoucherDetails (AccountNo, VoucherID, DrOrCr, Amount);
