-- Money and stock documents with their posting lines, and sale orders.

-- One row per document, numbered by prefix: SI-, SR-, PI-, PR-, STR-, STI-,
-- JV-, CP-, CR-. Numbers are not unique: monthly and daily numbering reuse
-- them within a session.
CREATE TABLE Voucher (
    VoucherID {{ID}},
    VoucherDate {{DATE}} NOT NULL,
    VoucherNo VARCHAR(20) NOT NULL,
    SessionID INTEGER NOT NULL,
    Remarks VARCHAR(255),
    SVoucherNo VARCHAR(20),
    BillNo VARCHAR(15),
    CustomerName VARCHAR(30),
    FatherName VARCHAR(30),
    -- party, salesmen and transporter: account numbers. TransID holds the
    -- sales category's ComboID instead on the walk-in sale screens.
    BankAccountID BIGINT,
    BookedByID BIGINT,
    DeliveredByID BIGINT,
    TransID BIGINT,
    Amount {{MONEY}} NOT NULL DEFAULT 0,
    Expense {{MONEY}} NOT NULL DEFAULT 0,
    SaleTax {{MONEY}} NOT NULL DEFAULT 0,
    TotalAmount {{MONEY}} NOT NULL DEFAULT 0,
    Discount {{MONEY}} NOT NULL DEFAULT 0,
    InvDiscPercent {{MONEY}} NOT NULL DEFAULT 0,
    InvDiscount {{MONEY}} NOT NULL DEFAULT 0,
    NetAmount {{MONEY}} NOT NULL DEFAULT 0,
    Cash {{MONEY}} NOT NULL DEFAULT 0,
    AddLess {{MONEY}} NOT NULL DEFAULT 0,
    PrvBalance {{MONEY}} NOT NULL DEFAULT 0,
    ReadOnly SMALLINT NOT NULL DEFAULT 0
);

CREATE INDEX IX_Voucher_VoucherNo ON Voucher (VoucherNo);

CREATE INDEX IX_Voucher_Session_Date ON Voucher (SessionID, VoucherDate);

-- The double-entry lines. Amount is never negative: the side is in DrOrCr.
-- Money lines leave ItemID null. A document's lines go with it.
CREATE TABLE VoucherDetails (
    VoucherDetailID {{ID}},
    VoucherID INTEGER NOT NULL REFERENCES Voucher (VoucherID) ON DELETE CASCADE,
    AccountNo BIGINT NOT NULL,
    Amount {{MONEY}} NOT NULL DEFAULT 0 CHECK (Amount >= 0),
    DrOrCr VARCHAR(2) NOT NULL CHECK (DrOrCr IN ('Dr', 'Cr')),
    Remarks VARCHAR(255),
    ItemID INTEGER,
    BatchNo VARCHAR(20),
    Qty {{MONEY}} NOT NULL DEFAULT 0,
    Bonus {{MONEY}} NOT NULL DEFAULT 0,
    Rate {{MONEY}} NOT NULL DEFAULT 0,
    STaxPercent {{MONEY}} NOT NULL DEFAULT 0,
    STaxAmount {{MONEY}} NOT NULL DEFAULT 0,
    DiscPercent {{MONEY}} NOT NULL DEFAULT 0,
    DiscAmount {{MONEY}} NOT NULL DEFAULT 0,
    NetAmount {{MONEY}} NOT NULL DEFAULT 0,
    PSize {{MONEY}} NOT NULL DEFAULT 0,
    Packs {{MONEY}} NOT NULL DEFAULT 0,
    Lose {{MONEY}} NOT NULL DEFAULT 0,
    PackRate {{MONEY}} NOT NULL DEFAULT 0,
    ExpiryDate {{DATE}},
    FQTY {{MONEY}} NOT NULL DEFAULT 0,
    FAT {{MONEY}} NOT NULL DEFAULT 0
);

CREATE INDEX IX_VoucherDetails_VoucherID ON VoucherDetails (VoucherID);

-- Covers the debit and credit totals per account (trial balance, balances).
-- A plain AccountNo index measured slower than a full scan.
CREATE INDEX IX_VoucherDetails_Account_Side_Amount ON VoucherDetails (AccountNo, DrOrCr, Amount);

CREATE INDEX IX_VoucherDetails_ItemID ON VoucherDetails (ItemID);

-- Sale orders: numbered SO- within the session, never posted.
CREATE TABLE Orders (
    OrderID {{ID}},
    OrderDate {{DATE}} NOT NULL,
    OrderNo VARCHAR(20) NOT NULL,
    Remarks VARCHAR(100),
    SessionID INTEGER NOT NULL,
    PartyID BIGINT,
    BookedByID BIGINT,
    ReadOnly SMALLINT NOT NULL DEFAULT 0
);

-- Order numbers run over the whole session, never by month or day.
CREATE UNIQUE INDEX UX_Orders_Session_OrderNo ON Orders (SessionID, OrderNo);

CREATE TABLE OrderDetails (
    OrderDetailID {{ID}},
    OrderID INTEGER NOT NULL REFERENCES Orders (OrderID) ON DELETE CASCADE,
    ItemID INTEGER,
    QTY {{MONEY}} NOT NULL DEFAULT 0,
    Rate {{MONEY}} NOT NULL DEFAULT 0,
    Amount {{MONEY}} NOT NULL DEFAULT 0
);

CREATE INDEX IX_OrderDetails_OrderID ON OrderDetails (OrderID);
