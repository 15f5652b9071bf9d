-- Chart of accounts and opening balances.

-- Group ("General") and posting ("Detail") accounts, parties included.
-- Nothing refers to AccountNo by foreign key: postings, balances and
-- documents are guarded by the screens and by TableRelationships.
CREATE TABLE Accounts (
    AccountNo BIGINT NOT NULL PRIMARY KEY,
    AccountTitle VARCHAR(150),
    AccountTitleUrdu VARCHAR(150),
    AccountType VARCHAR(15),
    AccountNature VARCHAR(10),
    ParentAccount BIGINT DEFAULT 0,
    AccountLevel INTEGER,
    ReadOnly SMALLINT NOT NULL DEFAULT 0,
    ThroughSystemOnly SMALLINT NOT NULL DEFAULT 0,
    Discontinue SMALLINT NOT NULL DEFAULT 0,
    Remarks VARCHAR(150),
    CellNo VARCHAR(25),
    Phone VARCHAR(25),
    LiscNo VARCHAR(10),
    LiscDate {{DATE}},
    AreaID INTEGER,
    ComPercent {{MONEY}} NOT NULL DEFAULT 0
);

-- Opening balance of each account per session: a debit balance positive.
CREATE TABLE SessionBalances (
    SessionBalancesID {{ID}},
    SessionID INTEGER NOT NULL,
    AccountNo BIGINT NOT NULL,
    OpeningBal {{MONEY}} NOT NULL DEFAULT 0,
    DrAmount {{MONEY}} NOT NULL DEFAULT 0,
    CrAmount {{MONEY}} NOT NULL DEFAULT 0
);

-- Balances join the line totals to exactly one row per session and account.
CREATE UNIQUE INDEX UX_SessionBalances_Session_Account ON SessionBalances (SessionID, AccountNo);
