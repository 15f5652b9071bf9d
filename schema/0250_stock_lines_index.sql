-- The stock reports sum the item lines of the two stock accounts per item
-- (and per batch) over a session and a period: this index holds every column
-- they read, so the lines are never visited.
CREATE INDEX IX_VoucherDetails_Stock_Date ON VoucherDetails (AccountNo, SessionID, VoucherDate, ItemID, DrOrCr, Qty, Bonus, BatchNo);
