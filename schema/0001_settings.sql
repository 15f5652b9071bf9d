-- Configuration, company, sessions, employees and logins, rights, delete guard.

-- The one configuration row. Account columns hold account numbers (no value
-- when the box was left empty), list columns the position chosen in the
-- configuration screen (-1 for none).
CREATE TABLE AppConfig (
    AppConfigID INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (AppConfigID = 1),
    Cash BIGINT,
    EquityAccount BIGINT,
    CGSAccount BIGINT,
    SalemanParentAccount BIGINT,
    CustomerParentAccount BIGINT,
    SupplierParentAccount BIGINT,
    TransporterParentAccount BIGINT,
    PurchaseAccount BIGINT,
    PurchaseExpenseAccount BIGINT,
    PurchaseDiscountAccount BIGINT,
    PurchaeSTaxAccount BIGINT,
    PurchaseInvDiscAccount BIGINT,
    SaleAccount BIGINT,
    SaleExpenseAccount BIGINT,
    SaleDiscountAccount BIGINT,
    SaleSTaxAccount BIGINT,
    SaleInvDiscAccount BIGINT,
    AllowDuplicateInAccountsVouchers SMALLINT NOT NULL DEFAULT 0,
    AllowDuplicateInSystemVouchers SMALLINT NOT NULL DEFAULT 0,
    AddEachDetailEntryInAccountVouchers SMALLINT NOT NULL DEFAULT 0,
    ModifyBackDateVouchers SMALLINT NOT NULL DEFAULT 0,
    AutoPrintAccount SMALLINT NOT NULL DEFAULT 0,
    AutoPrintSales SMALLINT NOT NULL DEFAULT 0,
    AutoHideCompanyName SMALLINT NOT NULL DEFAULT 0,
    HidePrvsBalance SMALLINT NOT NULL DEFAULT 0,
    DefaultOpeiningPrintStyle VARCHAR(20) DEFAULT 'Style-1',
    DefaultBalanceSheetReportStyle VARCHAR(20) DEFAULT 'Style A',
    DefaultIncomeReportStyle VARCHAR(20) DEFAULT 'Style A',
    DefaultCashBookReportStyle VARCHAR(20) DEFAULT 'Style A',
    DefaultAcLedgerReportStyle VARCHAR(5) DEFAULT '0',
    DefaultPurchasePrintStyle SMALLINT NOT NULL DEFAULT 0,
    DefaultSalePrintStyle SMALLINT NOT NULL DEFAULT 0,
    DefaultPurchaseVoucher SMALLINT NOT NULL DEFAULT 0,
    DefaultSaleVoucher SMALLINT NOT NULL DEFAULT 0,
    DefaultItemForm SMALLINT NOT NULL DEFAULT 0,
    DisplayQTYinPrints SMALLINT NOT NULL DEFAULT 0,
    CheckStockQTY SMALLINT NOT NULL DEFAULT 0,
    ShowParty SMALLINT NOT NULL DEFAULT 0,
    DefaultPaperSize SMALLINT NOT NULL DEFAULT 0,
    NextVNo SMALLINT NOT NULL DEFAULT 0,
    SMSHeader VARCHAR(150),
    SMSFooter VARCHAR(150),
    Warranty VARCHAR(786),
    BarCode VARCHAR(20),
    AddLess {{MONEY}} NOT NULL DEFAULT 0,
    Decimal {{MONEY}} NOT NULL DEFAULT 0,
    LabReportTopMargin {{MONEY}} NOT NULL DEFAULT 0,
    LabReportBotttomMargin {{MONEY}} NOT NULL DEFAULT 0,
    -- Name of the backup target. Wider than the screen's box so that a file
    -- path fits where the backup writes to a file.
    BackUpAlias VARCHAR(255)
);

-- The business's own company record, printed on every report. Exactly one
-- row: the documents cross join it to every printed line.
CREATE TABLE CompanyInfo (
    CompanyInfoID INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (CompanyInfoID = 1),
    CompanyName VARCHAR(100),
    ContactName VARCHAR(50),
    LetterHeadFooter VARCHAR(150),
    STNNo VARCHAR(20),
    NTNNo VARCHAR(20),
    CompanyLogo {{BLOB}},
    HeaderImage {{BLOB}}
);

-- Accounting sessions. The program never writes SessionFrom, SessionTo or
-- CurrentSession: a session added on the session screen is not current.
CREATE TABLE SessionInfo (
    SessionID {{ID}},
    SessionCode INTEGER,
    SessionTitle VARCHAR(50),
    SessionFrom {{DATE}},
    SessionTo {{DATE}},
    CurrentSession SMALLINT NOT NULL DEFAULT 0,
    Discontinue SMALLINT NOT NULL DEFAULT 0,
    Remarks VARCHAR(150)
);

CREATE UNIQUE INDEX UX_SessionInfo_Code ON SessionInfo (SessionCode);

CREATE UNIQUE INDEX UX_SessionInfo_Title ON SessionInfo (UPPER(SessionTitle));

-- At most one current session. Moving the flag means clearing it first.
CREATE UNIQUE INDEX UX_SessionInfo_Current ON SessionInfo (CurrentSession) WHERE CurrentSession = 1;

CREATE TABLE Employees (
    EmployeeID {{ID}},
    EmployeeCode INTEGER NOT NULL UNIQUE,
    EmployeeName VARCHAR(50)
);

-- One login per employee, keyed by the employee's code. Password holds a
-- salted slow hash (crypto_pwhash_str), never the password.
CREATE TABLE LoginInfo (
    LoginId INTEGER NOT NULL PRIMARY KEY,
    LoginName VARCHAR(50) NOT NULL,
    EmployeeCode INTEGER NOT NULL UNIQUE
        REFERENCES Employees (EmployeeCode) ON DELETE CASCADE,
    Password VARCHAR(255),
    LoginType VARCHAR(50),
    RightsString VARCHAR(500),
    Discontinue SMALLINT NOT NULL DEFAULT 0,
    BackDateWorkingAllowed SMALLINT NOT NULL DEFAULT 0
);

-- Login names are unique whatever their letter case.
CREATE UNIQUE INDEX UX_LoginInfo_LoginName ON LoginInfo (UPPER(LoginName));

-- The employees screen takes a type's place in its list plus one as its id,
-- so the ids are given, not generated.
CREATE TABLE LoginTypes (
    LoginTypeID INTEGER NOT NULL PRIMARY KEY,
    TypeName VARCHAR(50) NOT NULL,
    RightsString VARCHAR(500)
);

-- One rights object per menu item. ObjectId is the position of the item's
-- letter in every rights string.
CREATE TABLE sec_RightsObjects (
    ObjectId INTEGER NOT NULL PRIMARY KEY,
    ObjectName VARCHAR(40),
    ObjectType VARCHAR(15),
    MenuName VARCHAR(40),
    ObjectLetters VARCHAR(20)
);

-- The same objects in plain text.
CREATE TABLE RightsObjects (
    ObjectId INTEGER NOT NULL PRIMARY KEY,
    ObjectName VARCHAR(40),
    ObjectType VARCHAR(15),
    MenuName VARCHAR(40),
    ObjectLetters VARCHAR(20)
);

-- Rows for the delete guard: which tables refer to a key. TableName and
-- PrimaryKey are in capitals. The guard reads the rows in RelationshipID order.
CREATE TABLE TableRelationships (
    RelationshipID {{ID}},
    TableName VARCHAR(50) NOT NULL,
    PrimaryKey VARCHAR(50) NOT NULL,
    ForeignTableName VARCHAR(50) NOT NULL,
    ForeignKey VARCHAR(50) NOT NULL,
    ErrorMessage VARCHAR(255) NOT NULL
);
