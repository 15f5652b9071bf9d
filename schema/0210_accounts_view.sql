-- One row per account with its region and area and its figures in the
-- current session: the opening, the debits and the credits of its lines, and
-- the balance they make. The figures are read account by account from the
-- lines' own session (the index on account, session and date), so a list of
-- one parent's children reads only their lines; an account without lines or
-- without an opening row gives 0, never NULL. With at most one current
-- session the view has exactly one row per account.
CREATE VIEW vw_Accounts AS
SELECT Accounts.AccountNo, Accounts.AccountTitle, Accounts.AccountType, Accounts.AccountNature,
       Accounts.ParentAccount, Accounts.CellNo, Accounts.Phone,
       Area.RegionID, Region.RegionName, Accounts.AreaID, Area.AreaName,
       COALESCE(SessionBalances.OpeningBal, 0) AS OpeningBal,
       (SELECT COALESCE(SUM(VoucherDetails.Amount), 0) FROM VoucherDetails
         WHERE VoucherDetails.AccountNo = Accounts.AccountNo AND VoucherDetails.SessionID = ThisSession.SessionID
           AND VoucherDetails.DrOrCr = 'Dr') AS Debit,
       (SELECT COALESCE(SUM(VoucherDetails.Amount), 0) FROM VoucherDetails
         WHERE VoucherDetails.AccountNo = Accounts.AccountNo AND VoucherDetails.SessionID = ThisSession.SessionID
           AND VoucherDetails.DrOrCr = 'Cr') AS Credit,
       COALESCE(SessionBalances.OpeningBal, 0)
       + (SELECT COALESCE(SUM(CASE WHEN VoucherDetails.DrOrCr = 'Dr' THEN VoucherDetails.Amount
                                   ELSE -VoucherDetails.Amount END), 0)
            FROM VoucherDetails
           WHERE VoucherDetails.AccountNo = Accounts.AccountNo
             AND VoucherDetails.SessionID = ThisSession.SessionID) AS CurrentBalance
FROM Accounts
LEFT OUTER JOIN Area ON Area.AreaID = Accounts.AreaID
LEFT OUTER JOIN Region ON Region.RegionID = Area.RegionID
LEFT OUTER JOIN SessionInfo ThisSession ON ThisSession.CurrentSession = 1
LEFT OUTER JOIN SessionBalances ON SessionBalances.AccountNo = Accounts.AccountNo
     AND SessionBalances.SessionID = ThisSession.SessionID;
