/*
 * Drives the purchase invoice screen with real key presses and checks the result in three places:
 * the boxes and captions on screen, the stored rows in the database, and the rates kept on the
 * items. PurchaseSession supplies the open screen and the typing helpers, and ScriptedMessages
 * collects the message boxes and answers them. A test sets its settings and item data, opens the
 * screen, goes from Browse to Add or Edit, saves, and then reads the tables back. Stored amounts
 * follow one sign rule: debits are negative and credits positive.
 */
#include "PurchaseSession.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMap>

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// An ASSERT that fails inside a helper leaves that helper alone and the calling test runs on, so
// the tests check the screen's mode again after each save.
class PurchaseInvoiceScreenTest : public PurchaseSession {
protected:
    // Counts by the PI- number prefix, so vouchers with another prefix stay out. COUNT(*) returns
    // a row even when nothing matches, which gives 0 after a refused save.
    qint64 invoiceCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PI-%'")).toLongLong();
    }

    // New from the keyboard, the supplier by number, then the lines.
    void keyNewInvoice(const std::vector<std::array<QString, 3>>& lines)
    {
        // Each line is item code, quantity and rate. An empty list is allowed and leaves the
        // screen in Add with the supplier filled in and no item lines.
        ASSERT_TRUE(tabTo(QStringLiteral("cmd_New")));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QString::number(Supplier));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
        key(Qt::Key_Return);
        for (const auto& [code, qty, rate] : lines)
            keyLine(code, qty, rate);
    }
};

// The Alt letters live now: those of the shown and enabled captions of
// controls and of the shown and enabled buttons.
QMap<QChar, QStringList> usableAccessKeys(const QWidget& screen)
{
    // Returns the upper-cased character after the first single ampersand. "Cash &Paid :" gives P,
    // and "Save && E&xit" gives X because the doubled ampersand is passed over.
    const auto accessKey = [](const QString& caption) -> QChar {
        // Stopping one short of the end keeps at(i + 1) in range, so an ampersand in last place
        // marks nothing and an empty caption skips the loop.
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption.at(i) != QLatin1Char('&'))
                continue;
            // Qt shows a doubled ampersand as a literal one, so it marks no access key.
            if (caption.at(i + 1) != QLatin1Char('&'))
                return caption.at(i + 1).toUpper();
            // Steps over the second half of the pair. Without it that half would be read as a
            // marker for the character behind it.
            ++i;
        }
        // A null QChar stands for no access key, and the callers below test for it with isNull().
        return {};
    };
    // Keeps the full captions per letter rather than a count, so a failure can name the controls
    // that clash.
    QMap<QChar, QStringList> owners;
    // A QLabel's access key acts by moving the focus to its buddy, so a label without one is left
    // out.
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        // A caption's key is live while the caption itself is shown and enabled,
        // whatever its control can do.
        if (label->buddy() && label->isVisible() && label->isEnabled() && !accessKey(label->text()).isNull())
            owners[accessKey(label->text())] << label->text();
    }
    for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        // isVisible() is false while a parent is hidden, so the screen has to be open before this
        // is called.
        if (button->isVisible() && button->isEnabled() && !accessKey(button->text()).isNull())
            owners[accessKey(button->text())] << button->text();
    }
    return owners;
}

// Browsing and entering alike, no two captions that can act share an Alt
// letter: Cash Paid's is Print's letter, and it works only while Print is off.
TEST_P(PurchaseInvoiceScreenTest, NoTwoUsableCaptionsShareAnAccessKeyInEitherMode)
{
    ScriptedMessages boxes;
    // Stored before the screen opens, so the browsing pass has an invoice to show.
    storeInvoice(QStringLiteral("frm_PurchaseInvoice"), {line(m_soap, QStringLiteral("Soap"), 2, 50)}, {});
    open(QStringLiteral("frm_PurchaseInvoice"));
    // Browsing has to come first: the second pass presses New and the screen stays in Add
    // afterwards.
    for (const bool entering : {false, true}) {
        SCOPED_TRACE(entering ? "entering" : "browsing");
        if (entering) {
            // New holds the focus when the screen opens, so Enter alone starts an invoice.
            key(Qt::Key_Return);
            ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        }
        // Collected again on each pass, because captions and enabled states change with the mode.
        const QMap<QChar, QStringList> owners = usableAccessKeys(*m_screen);
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "Alt+" << QString(it.key()).toStdString() << " on "
                                            << it.value().join(QStringLiteral(", ")).toStdString();
        // The loop above would also pass if no caption had P at all. A missing letter yields an
        // empty list of size 0, which fails here.
        EXPECT_EQ(owners.value(QLatin1Char('P')).size(), 1);
    }
    // The last pass left the screen in Add, so the letter now belongs to the cash box and not to
    // Print.
    alt('p');
    EXPECT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
}

// The worked purchase: soap 2 at 50 with 10 % tax and 5 % discount, expense
// 20, invoice discount 15 and 50 paid in cash. Debits and credits are 180 each.
TEST_P(PurchaseInvoiceScreenTest, AStorekeeperKeysTheWorkedPurchaseAndItBalances)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("PI.No. 1"));
    typeHere(QStringLiteral("230002"));
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QStringLiteral("Khan Traders Saddar"));
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    typeHere(QStringLiteral("7"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
    key(Qt::Key_Return);
    retype(QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Bonus"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("40")) << "the unit purchase rate";
    retype(QStringLiteral("50"));
    // Tab goes on to the tax and discount boxes with the line still open. Enter in the discount
    // box adds it further down.
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_STaxPercent"));
    typeHere(QStringLiteral("10"));
    key(Qt::Key_Tab);
    typeHere(QStringLiteral("5"));
    // The amount is before tax and discount, 2 x 50 = 100, and the line total is 100 + 10 - 5 =
    // 105.
    EXPECT_EQ(text("txt_Amount"), QStringLiteral("100"));
    EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("105"));
    key(Qt::Key_Return);
    // The grid counts one row more than there are lines, so a single line gives 2.
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

    // The invoice discount by its access key, the expense just before it.
    alt('i');
    ASSERT_EQ(focusedName(), QStringLiteral("txt_InvDiscAmount"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Expense"));
    typeHere(QStringLiteral("20"));
    key(Qt::Key_Tab);
    typeHere(QStringLiteral("15"));
    key(Qt::Key_Tab);
    EXPECT_NE(focusedName(), QStringLiteral("txt_CashPaid")) << "the cash box is no tab stop";
    // Gross is 100 + 10 tax + 20 expense = 130. Net takes off the line discount 5 and the invoice
    // discount 15, which leaves 110.
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("130"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("110"));
    // Cash Paid is reached by the access key of its caption.
    EXPECT_EQ(label("lbl_txt_CashPaid"), QStringLiteral("Cash &Paid :"));
    alt('p');
    ASSERT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
    typeHere(QStringLiteral("50"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("110")) << "cash takes no part in the totals";

    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    EXPECT_EQ(label("lbl_txt_CashPaid"), QStringLiteral("Cash Paid :")) << "Alt+P is Print's while browsing";

    const db::RecordSet header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherNo = 'PI-1'"));
    ASSERT_EQ(header.recordCount(), 1);
    // Both sides are compared as text, so an integer 100 here matches a column that is read back
    // as the double 100.
    const struct {
        const char* column;
        QVariant value;
    } columns[] = {{"BankAccountID", Supplier}, {"Remarks", "PI.No. 1"}, {"Amount", 100},    {"Expense", 20},
                   {"SaleTax", 10},             {"TotalAmount", 130},    {"Discount", 5},    {"InvDiscount", 15},
                   {"NetAmount", 110},          {"Cash", 50},            {"PrvBalance", 0}, {"EntryModel", 3}};
    for (const auto& c : columns)
        EXPECT_EQ(header.field(QString::fromLatin1(c.column)).toString(), c.value.toString()) << c.column;
    // These have to be NULL in the table; a stored 0 or empty text would fail.
    for (const char* none : {"BookedByID", "DeliveredByID", "TransID", "SVoucherNo"})
        EXPECT_TRUE(header.field(QString::fromLatin1(none)).isNull()) << none;

    const qint64 id = header.field(QStringLiteral("VoucherID")).toLongLong();
    // The order counts, since the two vectors are compared element by element. Debits are 100 + 10
    // + 20 + 50 and credits 5 + 15 + 110 + 50, so both come to 180. The supplier is credited with
    // the full net and then debited with the cash, in two separate postings.
    const std::vector<Posted> expected{
        {410001, -100, QStringLiteral("PI.No. 1, Soap - 2 @ 50")},
        {120001, -10, QStringLiteral("PI.No. 1")},
        {410003, -20, QStringLiteral("PI.No. 1")},
        {320001, 5, QStringLiteral("PI.No. 1")},
        {320002, 15, QStringLiteral("PI.No. 1")},
        {Supplier, 110, QStringLiteral("PI.No. 1")},
        {Supplier, -50, QStringLiteral("PI.No. 1, Cash Paid")},
        {110001, 50, QStringLiteral("PI.No. 1, Cash Paid")},
    };
    EXPECT_EQ(postings(id), expected);
    // Adds up the negative amounts alone. The credits are already fixed by the list above.
    double debits = 0;
    for (const Posted& p : postings(id))
        debits += p.amount < 0 ? -p.amount : 0;
    EXPECT_EQ(debits, 180);
    const db::RecordSet soapLine = db().query(
        QStringLiteral("SELECT Qty, Rate, STaxPercent, STaxAmount, DiscPercent, DiscAmount, NetAmount, FQTY, FAT"
                       " FROM VoucherDetails WHERE VoucherID = ? AND ItemID = ?"),
        {id, m_soap});
    EXPECT_EQ(soapLine.field(QStringLiteral("STaxAmount")).toDouble(), 10);
    EXPECT_EQ(soapLine.field(QStringLiteral("DiscAmount")).toDouble(), 5);
    EXPECT_EQ(soapLine.field(QStringLiteral("NetAmount")).toDouble(), 105);
    EXPECT_EQ(soapLine.field(QStringLiteral("FQTY")).toDouble(), 0);
    // No pack size is set in this test, and the pack rate and the loose rate both come out as the
    // 50 paid.
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 50) << "a new invoice sets the purchase rates";
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), 50);
}

// Follows one invoice through its whole life. It starts at 2 x 45 + 3 x 80 = 330, becomes 4 x 45 +
// 240 = 420 after the edit, and is then deleted while a second invoice remains.
TEST_P(PurchaseInvoiceScreenTest, BrowseJumpEditInTheGridUpdateAndDeleteFromTheKeyboard)
{
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    keyNewInvoice({{QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("45")},
                   {QStringLiteral("8"), QStringLiteral("3"), QStringLiteral("80")}});
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // Kept because the second invoice moves the screen on; the jump, the edit and the delete below
    // all have to land on this one.
    const qint64 first = m_screen->shownId();
    keyNewInvoice({{QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("900")}});
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));

    // Browse: every invoice, the ends said.
    alt('x');
    // This is the first message box of the test, and the box count after the update includes it.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("You are at the Last Record..."));
    alt('f');
    EXPECT_EQ(m_screen->shownId(), first);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("330"));
    alt('l');
    EXPECT_NE(m_screen->shownId(), first);
    // The jump: "01" is invoice 1.
    QTest::mouseClick(box("txt_VNo"), Qt::LeftButton);
    retype(QStringLiteral("01"));
    key(Qt::Key_Return);
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_GO"));
    key(Qt::Key_Return);
    EXPECT_EQ(m_screen->shownId(), first);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

    // Edit: the soap line's quantity in the cell editor.
    const double soapRate = itemColumn(m_soap, "PRate2");
    // The answer is queued before the key that raises the question, since Alt+E asks before it
    // lets the invoice be edited.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
    // Moves the cell cursor to column 4, the quantity, from whichever side it starts. Eight steps
    // at most, so a cursor that does not move fails the checks below instead of looping for ever.
    for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
        key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
    // The cursor counts the first line as row 0, while cell() below reads the same line as row 1.
    ASSERT_EQ(grid()->currentRow(), 0);
    // The digit only opens the cell editor. The editor shows the stored 2, not the 5 that was
    // pressed.
    key(Qt::Key_5);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    EXPECT_EQ(text("txt_Grid"), QStringLiteral("2"));
    typeHere(QStringLiteral("4"));
    // Down takes the typed 4 into the line, and the totals follow before anything is saved: 4 x 45
    // = 180 and 180 + 240 = 420.
    key(Qt::Key_Down);
    EXPECT_EQ(cell(1, 4), QStringLiteral("4"));
    EXPECT_EQ(cell(1, 7), QStringLiteral("180"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("420"));
    key(Qt::Key_Down);
    ASSERT_EQ(focusedName(), QStringLiteral("cmd_New")) << "past the last line, Update";
    // The same button serves as New while browsing and as Update while editing.
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    key(Qt::Key_Return);
    // The two boxes are the last-record message and the question before the edit, so the update
    // itself raised none.
    EXPECT_EQ(boxes.boxes().size(), 2) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    EXPECT_EQ(m_screen->shownId(), first);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NetAmount FROM Voucher WHERE VoucherID = ?"), {first}).toDouble(),
              420);
    EXPECT_EQ(postings(first).front(), (Posted{410001, -180, QStringLiteral("PI.No. 1, Soap - 4 @ 45")}));
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), soapRate) << "an update changes no rate";

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Are you sure you want to Delete this Record..."));
    EXPECT_EQ(invoiceCount(), 1);
    EXPECT_TRUE(postings(first).empty());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), soapRate) << "a delete restores no rate";
}

// A new invoice sets each item's rates from the unit rate paid: the loose
// rate as paid, the pack rate for the item's pack size. An update leaves them.
TEST_P(PurchaseInvoiceScreenTest, ANewInvoiceKeepsTheItemsRatesUpToDate)
{
    // A pack of 12 makes the two rates differ: 24 pieces at 4.5 give a loose rate of 4.5 and a
    // pack rate of 4.5 x 12 = 54. Oil keeps its pack size, and both of its rates become 85.
    db().exec(QStringLiteral("UPDATE Items SET InUnit = 12 WHERE ItemID = ?"), {m_soap});
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    keyNewInvoice({{QStringLiteral("7"), QStringLiteral("24"), QStringLiteral("4.5")},
                   {QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("85")}});
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const struct {
        qint64 item;
        double pRate;
        double pRate2;
    } expected[] = {{m_soap, 54, 4.5}, {m_oil, 85, 85}};
    for (const auto& e : expected) {
        EXPECT_EQ(itemColumn(e.item, "PRate"), e.pRate) << e.item;
        EXPECT_EQ(itemColumn(e.item, "PRate2"), e.pRate2) << e.item;
    }

    // The next invoice starts from the rate last paid.
    keyNewInvoice({});
    ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
    typeHere(QStringLiteral("7"));
    // The rate offered is the loose one, 4.5, and not the pack rate of 54.
    EXPECT_EQ(text("txt_Rate"), QStringLiteral("4.5"));
    key(Qt::Key_Escape);
    boxes.answer(true);
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_Close")));
    // In Add, Close offers to drop the voucher and returns to Browse with the screen still open.
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Cancel the Current Voucher???"));
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);

    // An update at other rates: the items keep the rates of the new invoice.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    // Brings the second line, oil, back into the entry boxes, where its rate can be changed.
    takeBackRow(2);
    ASSERT_EQ(text("txt_ItemCode"), QStringLiteral("8"));
    focusOn("txt_Rate");
    retype(QStringLiteral("99"));
    key(Qt::Key_Return);
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // Selecting by item alone is enough, since the cancelled voucher stored nothing and this
    // leaves a single oil line.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Rate FROM VoucherDetails WHERE ItemID = ?"), {m_oil}).toDouble(), 99);
    EXPECT_EQ(itemColumn(m_oil, "PRate"), 85);
    EXPECT_EQ(itemColumn(m_oil, "PRate2"), 85);
}

TEST_P(PurchaseInvoiceScreenTest, ASaveIsRefusedWhileANeededAccountIsNotConfigured)
{
    // A zero account number counts as not configured.
    setting([](settings::AppSettings& s) { s.gPurchaseExpenseAccount = 0; });
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseInvoice"));
    keyNewInvoice({{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("40")}});
    alt('i');
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    typeHere(QStringLiteral("5"));
    alt('s');
    // The refusal names the missing setting, keeps the screen in Add with the entries in place,
    // and stores nothing, so the same invoice can be corrected and saved below.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Setting PurchaseExpenseAccount is not configured"));
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(invoiceCount(), 0);
    // Without the expense the account is not needed.
    focusOn("txt_Expense");
    retype(QStringLiteral("0"));
    alt('s');
    EXPECT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(invoiceCount(), 1);
}

// The cases are written with TEST_P, which GoogleTest runs only for an instantiated suite, so the
// fixture has to be named here.
ORVEX_DB_TEST(PurchaseInvoiceScreenTest);

} // namespace
} // namespace orvex::test
