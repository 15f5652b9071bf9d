#include "ShownReports.h"
#include "StockSession.h"

#include <QComboBox>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// The two vouchers: which account the counter lines go to and on which side
// the item lines stand (credits positive).
struct Voucher {
    const char* screen;
    const char* prefix;
    qint64 account;          // chosen under "On Account Of Title :"
    const char* accountText;
    int itemSide;            // -1: the item lines are debits (stock in)
    bool counterIsChosen;    // else the cost of goods sold
    const char* title;
};

const Voucher kReceive{"frm_StockReceive", "STR", 230002, "Khan Traders Saddar", -1, true, "STOCK RECEIVE INVOICE"};
const Voucher kIssue{"frm_StockIssue", "STI", 410009, "Shop Use", +1, false, "STOCK ISSUE INVOICE"};

class StockVoucherScreenTest : public StockSession {
protected:
    qint64 voucherCount(const char* prefix)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE ?"),
                    {QLatin1String(prefix) + QStringLiteral("-%")})
            .toLongLong();
    }
    qint64 counterOf(const Voucher& v, qint64 chosen) const { return v.counterIsChosen ? chosen : CgsAccount; }
};

// New, the account by number, a reference, two lines at their rates, the
// expense and discount typed after them: the totals follow every key, and
// the save writes the header and an item line and a counter line per row.
TEST_P(StockVoucherScreenTest, AStorekeeperKeysAVoucherAndItPostsTwoBalancedLinesPerRow)
{
    for (const Voucher& v : {kReceive, kIssue}) {
        SCOPED_TRACE(v.screen);
        ScriptedMessages boxes;
        open(QString::fromLatin1(v.screen));
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        EXPECT_EQ(text("txt_VNo"), QStringLiteral("1")) << "each voucher is numbered apart";
        EXPECT_EQ(text("txt_Remarks"), QLatin1String(v.prefix) + QStringLiteral(".No. 1"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QString::number(v.account));
        EXPECT_EQ(chooser("dbc_Account")->currentText(), QLatin1String(v.accountText)) << "any detail account";
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_RefNo"));
        typeHere(QStringLiteral("GRN-15"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Soap: its average purchase rate, 45, stands in the rate box, its stock beside it.
        typeHere(QStringLiteral("7"));
        EXPECT_EQ(child<QLabel>("lbl_StockQty")->text(), QString::number(stockOf(m_soap)));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("45"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        EXPECT_EQ(text("txt_BatchNo"), QStringLiteral("."));
        retype(QStringLiteral("B1"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        retype(QStringLiteral("2"));
        EXPECT_EQ(text("txt_Amount"), QStringLiteral("90"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate")) << "no bonus, tax or discount on a stock line";
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 2);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
        EXPECT_EQ(text("txt_Qty"), QStringLiteral("1"));
        EXPECT_EQ(text("txt_BatchNo"), QStringLiteral("."));

        // Oil was never bought: its rate starts at 0 and is typed.
        typeHere(QStringLiteral("8"));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("0"));
        key(Qt::Key_Backspace);
        keyLine(QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("12.5"));
        ASSERT_EQ(grid()->rows(), 3);
        const QStringList oilRow{cell(2, 1), cell(2, 2), cell(2, 3), cell(2, 4), cell(2, 5), cell(2, 6)};
        EXPECT_EQ(oilRow, (QStringList{"8", "Oil", ".", "3", "12.5", "37.5"}));
        EXPECT_EQ(text("txt_NetQty"), QStringLiteral("2"));
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("127.5"));
        EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("127.5"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("127.5"));

        // Esc with an empty entry line goes to the expense; both typed boxes
        // recompute the gross and the net as they are typed.
        key(Qt::Key_Escape);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Expense"));
        EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        typeHere(QStringLiteral("10"));
        EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("137.5"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("137.5"));
        // No box of the totals is a tab stop: the discount by its access key.
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));
        alt('i');
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Discount"));
        typeHere(QStringLiteral("7.5"));
        EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("137.5"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("130"));

        alt('s');
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("130")) << "shown again from the stored voucher";

        const QString number = QLatin1String(v.prefix) + QStringLiteral("-1");
        const db::RecordSet header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherNo = ?"), {number});
        ASSERT_EQ(header.recordCount(), 1);
        const QString remark = QLatin1String(v.prefix) + QStringLiteral(".No. 1");
        const struct {
            const char* column;
            QVariant value;
        } columns[] = {{"BankAccountID", v.account}, {"Remarks", remark}, {"CustomerName", "GRN-15"},
                       {"Expense", 10},              {"Discount", 7.5},   {"EntryModel", 6}};
        for (const auto& c : columns)
            EXPECT_EQ(header.field(QString::fromLatin1(c.column)).toString(), c.value.toString()) << c.column;
        // Only the expense and the discount of the amounts are kept.
        for (const char* zero : {"Amount", "SaleTax", "TotalAmount", "InvDiscount", "NetAmount", "Cash", "PrvBalance"})
            EXPECT_EQ(header.field(QString::fromLatin1(zero)).toDouble(), 0) << zero;
        for (const char* none : {"BookedByID", "DeliveredByID", "TransID", "SVoucherNo", "FatherName"})
            EXPECT_TRUE(header.field(QString::fromLatin1(none)).isNull()) << none;

        const qint64 id = header.field(QStringLiteral("VoucherID")).toLongLong();
        const qint64 counter = counterOf(v, v.account);
        const double s = v.itemSide;
        const std::vector<Posted> expected{
            {PurchaseAccount, s * 90, remark + QStringLiteral(", Soap - 2 @ 45")},
            {counter, -s * 90, remark + QStringLiteral(", Soap - 2 @ 45")},
            {PurchaseAccount, s * 37.5, remark + QStringLiteral(", Oil - 3 @ 12.5")},
            {counter, -s * 37.5, remark + QStringLiteral(", Oil - 3 @ 12.5")},
        };
        EXPECT_EQ(postings(id), expected) << "the expense and the discount are posted nowhere";
        EXPECT_EQ(imbalanceOf(id), 0);
        const db::RecordSet lines = db().query(
            QStringLiteral("SELECT ItemID, BatchNo, Qty, Rate, NetAmount, Bonus, STaxAmount, DiscAmount"
                           " FROM VoucherDetails WHERE VoucherID = ? ORDER BY VoucherDetailID"),
            {id});
        ASSERT_EQ(lines.recordCount(), 4);
        EXPECT_EQ(lines.value(0, QStringLiteral("ItemID")).toLongLong(), m_soap);
        EXPECT_EQ(lines.value(0, QStringLiteral("BatchNo")).toString(), QStringLiteral("B1"));
        EXPECT_EQ(lines.value(0, QStringLiteral("Qty")).toDouble(), 2);
        EXPECT_EQ(lines.value(0, QStringLiteral("Rate")).toDouble(), 45);
        EXPECT_EQ(lines.value(0, QStringLiteral("NetAmount")).toDouble(), 90);
        EXPECT_EQ(lines.value(2, QStringLiteral("BatchNo")).toString(), QStringLiteral(".")) << "the dot is kept";
        for (int counterRow : {1, 3}) {
            EXPECT_TRUE(lines.value(counterRow, QStringLiteral("ItemID")).isNull());
            EXPECT_TRUE(lines.value(counterRow, QStringLiteral("BatchNo")).isNull());
            EXPECT_EQ(lines.value(counterRow, QStringLiteral("Qty")).toDouble(), 0);
        }
        m_screen.reset();
    }
    EXPECT_EQ(voucherCount("STR"), 1);
    EXPECT_EQ(voucherCount("STI"), 1);
}

// Ten received and four issued leave six in stock, and the issue voucher
// shows the ten when the item is chosen.
TEST_P(StockVoucherScreenTest, StockAfterAReceiveOfTenAndAnIssueOfFourIsSix)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockReceive"));
    keyNewVoucher(Supplier);
    keyLine(QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("5"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(stockOf(m_oil), 10);

    open(QStringLiteral("frm_StockIssue"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0")) << "receive vouchers are not browsed here";
    keyNewVoucher(ShopUse);
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    typeHere(QStringLiteral("8"));
    EXPECT_EQ(child<QLabel>("lbl_StockQty")->text(), QStringLiteral("10"));
    key(Qt::Key_Escape);
    keyLine(QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("5"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(stockOf(m_oil), 6);
    const QString issued = catalogue::stockBalanceText(db(), catalogue::stockSettingsOf(settings::appSettings()),
                                                       m_oil, today(), sessionId(), true);
    EXPECT_EQ(issued, QStringLiteral("6"));
}

// Browsing, the jump, an edit that takes a line back, changes it and adds
// it again, the update, a print and the delete, each from the keyboard but
// the double-click that takes the line back.
TEST_P(StockVoucherScreenTest, BrowseJumpEditByTakingBackUpdatePrintAndDelete)
{
    captureShownReports();
    for (const Voucher& v : {kReceive, kIssue}) {
        SCOPED_TRACE(v.screen);
        const QString screen = QString::fromLatin1(v.screen);
        const qint64 first =
            storeVoucher(screen, {line(m_soap, "Soap", 2, 45), line(m_oil, "Oil", 3, 12.5)}, v.account);
        storeVoucher(screen, {line(m_milk, "Milk", 1, 900)}, v.account);
        ScriptedMessages boxes;
        open(screen);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
        alt('x');
        EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the Last Record..."));
        alt('f');
        ASSERT_EQ(m_screen->shownId(), first);
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
        EXPECT_EQ(grid()->rows(), 3);
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("127.5"));
        EXPECT_EQ(text("txt_AccountNo"), QString::number(v.account));
        EXPECT_EQ(chooser("dbc_Account")->currentText(), QLatin1String(v.accountText));
        alt('l');
        EXPECT_NE(m_screen->shownId(), first);
        // The jump: "01" is voucher 1.
        QTest::mouseClick(box("txt_VNo"), Qt::LeftButton);
        retype(QStringLiteral("01"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_GO"));
        key(Qt::Key_Return);
        EXPECT_EQ(m_screen->shownId(), first);
        EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

        // Edit: soap back into the entry line with its own rate, 4 of it
        // added again at the end; the voucher goes onto another account.
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
        EXPECT_EQ(m_screen->findChild<QWidget*>(QStringLiteral("txt_Grid")), nullptr) << "no cell editor";
        takeBackRow(1);
        EXPECT_EQ(text("txt_ItemCode"), QStringLiteral("7"));
        EXPECT_EQ(text("txt_Qty"), QStringLiteral("2"));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("45"));
        EXPECT_EQ(text("txt_Amount"), QStringLiteral("90"));
        EXPECT_EQ(grid()->rows(), 2);
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("37.5"));
        takeBackRow(1);
        EXPECT_EQ(boxes.lastText(), QStringLiteral("First Clear the above entry...."));
        EXPECT_EQ(grid()->rows(), 2);
        focusOn("txt_Qty");
        retype(QStringLiteral("4"));
        EXPECT_EQ(text("txt_Amount"), QStringLiteral("180"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 3);
        EXPECT_EQ(cell(2, 2), QStringLiteral("Soap"));
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("217.5"));
        const qint64 other = v.account == Supplier ? ShopUse : Supplier;
        focusOn("txt_AccountNo");
        retype(QString::number(other));
        alt('u');
        EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
        EXPECT_EQ(m_screen->shownId(), first);
        const QString remark = QStringLiteral("Store room");
        const double s = v.itemSide;
        const std::vector<Posted> expected{
            {PurchaseAccount, s * 37.5, remark + QStringLiteral(", Oil - 3 @ 12.5")},
            {counterOf(v, other), -s * 37.5, remark + QStringLiteral(", Oil - 3 @ 12.5")},
            {PurchaseAccount, s * 180, remark + QStringLiteral(", Soap - 4 @ 45")},
            {counterOf(v, other), -s * 180, remark + QStringLiteral(", Soap - 4 @ 45")},
        };
        EXPECT_EQ(postings(first), expected);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT BankAccountID FROM Voucher WHERE VoucherID = ?"), {first})
                      .toLongLong(),
                  other);

        // Print: the shown voucher in the invoice style.
        child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(2);
        alt('p');
        std::vector<ShownReport> shown = takeShownReports();
        ASSERT_EQ(shown.size(), 1u) << boxes.lastText().toStdString();
        EXPECT_EQ(shown.front()->designName(), QStringLiteral("rpt_SaleA"));
        EXPECT_EQ(shown.front()->reportTitle(), QLatin1String(v.title));
        EXPECT_EQ(shown.front()->data().recordCount(), 2);

        boxes.answer(true);
        alt('d');
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
        EXPECT_EQ(voucherCount(v.prefix), 1);
        EXPECT_TRUE(postings(first).empty());
        EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
        m_screen.reset();
    }
    report::setReportViewerOpener({});
}

// New starts without an account, whatever the voucher shown before was on:
// a voucher is saved only on an account chosen for it.
TEST_P(StockVoucherScreenTest, NewClearsTheAccountAndASaveWantsOne)
{
    storeVoucher(QStringLiteral("frm_StockReceive"), {line(m_soap, "Soap", 1, 45)}, Supplier);
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockReceive"));
    ASSERT_EQ(text("txt_AccountNo"), QString::number(Supplier));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_TRUE(text("txt_AccountNo").isEmpty());
    EXPECT_FALSE(chooser("dbc_Account")->hasChoice());
    EXPECT_TRUE(chooser("dbc_Account")->currentText().isEmpty());
    keyLine(QStringLiteral("7"), QStringLiteral("1"), QString());
    alt('s');
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Account Title..."));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Saving Validation"));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Account"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    // The number of a general account chooses nothing either.
    focusOn("txt_AccountNo");
    typeHere(QStringLiteral("410000"));
    EXPECT_FALSE(chooser("dbc_Account")->hasChoice());
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Account Title..."));
    focusOn("txt_AccountNo");
    retype(QString::number(ShopUse));
    alt('s');
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(voucherCount("STR"), 2);
}

// A voucher stored without an account shows none (not the cost of goods
// sold): an update must choose one, and then stores it.
TEST_P(StockVoucherScreenTest, AVoucherWithoutAnAccountShowsNoneAndAnUpdateWantsOne)
{
    for (const Voucher& v : {kReceive, kIssue}) {
        SCOPED_TRACE(v.screen);
        const QString screen = QString::fromLatin1(v.screen);
        const qint64 id = storeVoucher(screen, {line(m_soap, "Soap", 1, 45)}, v.account);
        db().exec(QStringLiteral("UPDATE Voucher SET BankAccountID = NULL WHERE VoucherID = ?"), {id});
        ScriptedMessages boxes;
        open(screen);
        ASSERT_EQ(m_screen->shownId(), id);
        EXPECT_TRUE(text("txt_AccountNo").isEmpty());
        EXPECT_FALSE(chooser("dbc_Account")->hasChoice());
        EXPECT_TRUE(chooser("dbc_Account")->currentText().isEmpty());
        boxes.answer(true);
        alt('e');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
        alt('u');
        EXPECT_EQ(boxes.lastText(), QStringLiteral("Please SELECT a Valid Account Title..."));
        EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
        EXPECT_TRUE(
            db().scalar(QStringLiteral("SELECT BankAccountID FROM Voucher WHERE VoucherID = ?"), {id}).isNull());
        focusOn("txt_AccountNo");
        typeHere(QString::number(v.account));
        alt('u');
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT BankAccountID FROM Voucher WHERE VoucherID = ?"), {id})
                      .toLongLong(),
                  v.account);
        m_screen.reset();
    }
}

// Lines of 10.25 and 5.5 with expense 3 and discount 1 show 2 items, 15.75,
// 18.75 and 17.75; the totals follow the typed boxes at once, and taking a
// line back follows them too. A negative net is refused.
TEST_P(StockVoucherScreenTest, TypedExpenseAndDiscountRecomputeTheTotals)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockIssue"));
    keyNewVoucher(ShopUse);
    keyLine(QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("10.25"));
    keyLine(QStringLiteral("9"), QStringLiteral("0.5"), QStringLiteral("11"));
    key(Qt::Key_Escape);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Expense"));
    typeHere(QStringLiteral("3"));
    alt('i');
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Discount"));
    typeHere(QStringLiteral("1"));
    EXPECT_EQ(text("txt_NetQty"), QStringLiteral("2"));
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("15.75"));
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("18.75"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("17.75"));
    // A key the boxes refuse changes nothing.
    typeHere(QStringLiteral("-+, $"));
    EXPECT_EQ(text("txt_Discount"), QStringLiteral("1"));
    takeBackRow(2);
    EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("10.25"));
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("13.25"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("12.25"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    // Clear puts the line back where it stood.
    alt('r');
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("17.75"));
    // Delete on the grid removes a line after a question.
    boxes.answer(true);
    removeGridRow(2);
    EXPECT_EQ(boxes.boxes().last().kind, ScriptedMessages::Kind::Question);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("12.25"));
    boxes.clear();
    // A discount above the gross leaves a negative net, which is not saved.
    alt('i');
    retype(QStringLiteral("20"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("-6.75"));
    focusOn("txt_ItemCode");
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Net Amount can't be negative"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Discount"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
}

// Esc clears a half-typed line, then goes to the expense; only Close itself
// asks whether to cancel.
TEST_P(StockVoucherScreenTest, EscClearsTheLineThenGoesToTheExpenseAndCloseAsks)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockReceive"));
    keyNewVoucher(Supplier);
    typeHere(QStringLiteral("7"));
    key(Qt::Key_Escape);
    EXPECT_TRUE(text("txt_ItemCode").isEmpty());
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    key(Qt::Key_Escape);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Expense"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_Close")));
    boxes.answer(true);
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Voucher Cancellation"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(voucherCount("STR"), 0);
}

// An item never bought has no average rate: the line needs one typed. A
// line that would post nothing is refused where it is added.
TEST_P(StockVoucherScreenTest, ALineWithoutARateOrAmountIsRefused)
{
    setting([](settings::AppSettings& s) { s.gDecimal = 0; });
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockReceive"));
    keyNewVoucher(Supplier);
    keyLine(QStringLiteral("9"), QStringLiteral("2"), QString());
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Rate is Missing"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Missing Informtion"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));
    EXPECT_EQ(grid()->rows(), 1);
    // 1 at 0.4 rounds to an amount of 0 at no decimal places.
    focusOn("txt_Qty");
    retype(QStringLiteral("1"));
    focusOn("txt_Rate");
    retype(QStringLiteral("0.4"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Product Rate is Missing"));
    EXPECT_EQ(grid()->rows(), 1);
    // 1 at 2.5 is 2, half to even.
    retype(QStringLiteral("2.5"));
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rows(), 2);
}

// The issue voucher posts to the cost of goods sold: without it configured
// nothing is saved.
TEST_P(StockVoucherScreenTest, AnIssueWantsTheCostOfGoodsSoldAccountConfigured)
{
    setting([](settings::AppSettings& s) { s.gCGSAccount = 0; });
    ScriptedMessages boxes;
    open(QStringLiteral("frm_StockIssue"));
    keyNewVoucher(ShopUse);
    keyLine(QStringLiteral("7"), QStringLiteral("1"), QString());
    alt('s');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Setting CGSAccount is not configured"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(voucherCount("STI"), 0);
}

ORVEX_DB_TEST(StockVoucherScreenTest);

} // namespace
} // namespace orvex::test
