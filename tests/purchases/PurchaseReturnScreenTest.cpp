/*
 * Works the purchase return screen by key presses against a test database, then checks the boxes,
 * the stored voucher and its postings. Purchase invoices are put straight into the store, without
 * their screen. From there keyNew opens an empty return and keyLoad copies an invoice's lines into
 * it, and a save writes a voucher numbered PR-. The scripted message boxes and search lists stand
 * in for the user's replies, so an answer or a pick is set before the key that needs it.
 */
#include "PurchaseSession.h"

#include "accounts/Balances.h"
#include "platform/ui/NumberText.h"
#include "trade/SourceInvoice.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

// Adds the steps that belong to a return to the purchase session. keyNew comes before keyLoad,
// because the source number is typed into a return that is being added.
class PurchaseReturnScreenTest : public PurchaseSession {
protected:
    // PI-1: soap 2 at 50 with 10 % tax and 5 % discount, oil 3 at 80,
    // expense 20, invoice discount 15.
    qint64 storeTheInvoice()
    {
        // With these totals the invoice nets 350: goods 340, tax 10 and expense 20, less item
        // discount 5 and invoice discount 15. A return that leaves the 15 out nets 365, so the
        // amounts alone tell whether the discount was copied.
        trade::TypedTotals typed;
        typed.expense = 20;
        typed.invDiscAmount = 15;
        return storeInvoice(
            QStringLiteral("frm_PurchaseInvoice"),
            {line(m_soap, QStringLiteral("Soap"), 2, 50, 10, 5), line(m_oil, QStringLiteral("Oil"), 3, 80)}, typed);
    }

    // New from the keyboard: the focus waits in the PV.No box.
    void keyNew()
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the first failure
        // reported is the one to read.
        ASSERT_TRUE(tabTo(QStringLiteral("cmd_New")));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_SVNo"));
    }

    // The invoice number, Enter to Load, Enter loads.
    void keyLoad(const QString& number)
    {
        // Ends at the Enter on the Load button and checks nothing after it, since the outcome
        // differs by caller: lines loaded at once, or a list shown first.
        focusOn("txt_SVNo");
        retype(number);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("Cmd_GoSV"));
        key(Qt::Key_Return);
    }

    // Goes by the number's prefix, so the PI- invoices stored as sources are not counted.
    qint64 returnCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'PR-%'")).toLongLong();
    }
};

TEST_P(PurchaseReturnScreenTest, AReturnLoadedFromItsInvoiceIsSavedEditedAndDeleted)
{
    storeTheInvoice();
    // The rates the return must leave alone.
    db().exec(QStringLiteral("UPDATE Items SET PRate = 1, PRate2 = 2"));
    // Read after the invoice is stored and before the return exists: the figure the screen shows
    // on loading and the one the saved voucher keeps as PrvBalance. It must not be zero, or an
    // untouched balance could pass for a right one.
    const double balance = supplierBalance();
    ASSERT_NE(balance, 0);
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_PurchaseReturn"));
    keyNew();
    EXPECT_EQ(text("txt_Remarks"), QStringLiteral("PR.No. 1"));
    keyLoad(QStringLiteral("1"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(lists.shownCount(), 0) << "one invoice: no list";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    EXPECT_EQ(text("txt_AccountNo"), QString::number(Supplier));
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QStringLiteral("Khan Traders Saddar"));
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(balance)) << "the loaded party's balance";
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("20"));
    EXPECT_EQ(text("txt_InvDiscAmount"), QString()) << "the invoice discount is not copied";
    // The heading row counts as a row, so two loaded lines make three, and the lines themselves
    // start at row 1.
    ASSERT_EQ(grid()->rows(), 3);
    // Cells in grid order, from item id to net amount: 2 at 50 is 100, 10 % tax adds 10, 5 %
    // discount takes 5, which leaves 105.
    const QStringList soapRow = {QString::number(m_soap), "7", "Soap", ".", "2", "0", "50", "100", "10", "10",
                                 "5", "5", "105"};
    for (int col = 0; col < soapRow.size(); ++col)
        EXPECT_EQ(cell(1, col), soapRow[col]) << "col " << col;
    EXPECT_EQ(cell(2, 2), QStringLiteral("Oil"));
    // Two is the number of lines; the quantities would add up to 5.
    EXPECT_EQ(text("txt_NetQty"), QStringLiteral("2"));
    // Goods 340, tax 10 and expense 20 make 370; the item discount of 5 comes off only in the net
    // amount, 365.
    EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("370"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("365"));

    // Some cash comes back.
    alt('i');
    // On past the item discount and the net amount, read-only stops.
    for (const char* stop : {"txt_ItemDiscount", "txt_NetAmount", "txt_CashPaid"}) {
        key(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), QLatin1String(stop));
    }
    typeHere(QStringLiteral("65"));
    alt('s');
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse);
    const qint64 id = m_screen->shownId();
    const db::RecordSet header = db().query(QStringLiteral("SELECT * FROM Voucher WHERE VoucherID = ?"), {id});
    EXPECT_EQ(header.field(QStringLiteral("VoucherNo")).toString(), QStringLiteral("PR-1"));
    // The voucher keeps the source's full number, while the box on the screen shows just the 1.
    EXPECT_EQ(header.field(QStringLiteral("SVoucherNo")).toString(), QStringLiteral("PI-1"));
    EXPECT_EQ(header.field(QStringLiteral("Remarks")).toString(), QStringLiteral("PR.No. 1"));
    EXPECT_DOUBLE_EQ(header.field(QStringLiteral("PrvBalance")).toDouble(), balance);
    EXPECT_EQ(header.field(QStringLiteral("NetAmount")).toDouble(), 365);
    EXPECT_EQ(text("txt_SVNo"), QStringLiteral("1"));
    // Amounts are signed, and each group cancels out: 100 + 240 + 10 + 20 - 5 - 365 is 0, and so
    // is 65 - 65 for the cash. The vectors are compared whole, so the order of the postings counts
    // too.
    const std::vector<Posted> expected{
        {410001, 100, QStringLiteral("PR.No. 1, Soap - 2 @ 50")},
        {410001, 240, QStringLiteral("PR.No. 1, Oil - 3 @ 80")},
        {120001, 10, QStringLiteral("PR.No. 1")},
        {410003, 20, QStringLiteral("PR.No. 1")},
        {320001, -5, QStringLiteral("PR.No. 1")},
        {Supplier, -365, QStringLiteral("PR.No. 1")},
        {Supplier, 65, QStringLiteral("PR.No. 1, Cash Received")},
        {110001, -65, QStringLiteral("PR.No. 1, Cash Received")},
    };
    EXPECT_EQ(postings(id), expected);
    EXPECT_EQ(itemColumn(m_soap, "PRate"), 1) << "a return changes no rate";
    EXPECT_EQ(itemColumn(m_soap, "PRate2"), 2);

    // The oil line's quantity corrected in the grid, then updated.
    boxes.answer(true);
    alt('e');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
    // Steps toward column 4, the quantity, from whichever side the focus came in. The limit of 8
    // keeps a stuck cursor from looping forever.
    for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
        key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
    key(Qt::Key_Down);
    // currentRow leaves the heading out, so 1 is the second line, the oil, which cell() addresses
    // as row 2.
    ASSERT_EQ(grid()->currentRow(), 1);
    // This digit opens the cell editor, and the one typed next is the quantity. The amount of 80
    // shows that the result is 1 and not 11.
    key(Qt::Key_1);
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    typeHere(QStringLiteral("1"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, 7), QStringLiteral("80"));
    // Goods 180, tax 10 and expense 20, less the item discount of 5.
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("205"));
    alt('u');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // The oil line's posting keeps its place, second after the soap, and is rewritten with the new
    // quantity.
    EXPECT_EQ(postings(id)[1], (Posted{410001, 80, QStringLiteral("PR.No. 1, Oil - 1 @ 80")}));
    // An update must not lose the link to the source invoice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SVoucherNo FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
              QStringLiteral("PI-1"));
    EXPECT_EQ(imbalanceOf(id), 0);

    boxes.answer(true);
    alt('d');
    EXPECT_EQ(returnCount(), 0);
    EXPECT_TRUE(postings(id).empty());
    // The purchase invoice is still stored, yet the return screen does not count it among its
    // records.
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:0/0"));
}

TEST_P(PurchaseReturnScreenTest, LoadRefusesWhatNamesNoInvoiceAndAReturnByHandHasNoSource)
{
    storeTheInvoice();
    ScriptedMessages boxes;
    open(QStringLiteral("frm_PurchaseReturn"));
    keyNew();
    // Text that does not start with a number, or is zero, is called invalid; a number without an
    // invoice is not found. "1x" is the telling case: PI-1 exists, so reading just the leading
    // digit would load it.
    const struct {
        const char* typed;
        const char* message;
    } refusals[] = {
        {"", "Invalid or Missing Purchase Voucher No..."},
        {"0", "Invalid or Missing Purchase Voucher No..."},
        {"x1", "Invalid or Missing Purchase Voucher No..."},
        {"99", "Sorry.. Voucher No Not Found..."},
        {"1x", "Sorry.. Voucher No Not Found..."},
    };
    for (const auto& r : refusals) {
        // Cleared on each pass, so that lastText cannot be the message of the case before.
        boxes.clear();
        focusOn("txt_SVNo");
        box("txt_SVNo")->clear();
        typeHere(QString::fromLatin1(r.typed));
        focusOn("Cmd_GoSV");
        key(Qt::Key_Return);
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(r.message)) << r.typed;
        EXPECT_EQ(focusedName(), QStringLiteral("txt_SVNo")) << r.typed;
        // Just the heading row: a refused load brings in no lines.
        EXPECT_EQ(grid()->rows(), 1) << r.typed;
    }

    // By hand: the supplier, a line, no source number.
    boxes.clear();
    // The last refused text, 1x, is still in the box and has to go before a return without a
    // source can be saved.
    box("txt_SVNo")->clear();
    focusOn("txt_AccountNo");
    typeHere(QString::number(Supplier));
    EXPECT_EQ(label("lbl_Balance"), ui::plainNumber(supplierBalance()));
    keyLine(QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("80"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    // A return by hand stores null as its source.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT SVoucherNo FROM Voucher WHERE VoucherNo = 'PR-1'")).isNull());
    EXPECT_EQ(text("txt_SVNo"), QString());
}

// One number may name several invoices (other sessions, monthly numbers):
// the return takes one, the one the user picks in the list, which starts
// with the current session's and then the latest.
TEST_P(PurchaseReturnScreenTest, SameNumberedInvoicesAreOfferedInOrderAndOnlyThePickedOneLoads)
{
    const qint64 old = addSession(QStringLiteral("Last year"), today().addYears(-1), today().addDays(-200));
    const QString invoices = QStringLiteral("frm_PurchaseInvoice");
    // Each invoice has one line with an item of its own, so the title in the grid tells which of
    // them was loaded.
    const qint64 oldest = storeInvoice(invoices, {line(m_soap, QStringLiteral("Soap"), 1, 40)});
    const qint64 current = storeInvoice(invoices, {line(m_oil, QStringLiteral("Oil"), 2, 80)});
    const qint64 latest = storeInvoice(invoices, {line(m_milk, QStringLiteral("Milk"), 3, 900)});
    db().exec(QStringLiteral("UPDATE Voucher SET VoucherNo = 'PI-5' WHERE VoucherID IN (?, ?, ?)"),
              {oldest, current, latest});
    // Only the invoice stored second stays in the current session. The expected order is then
    // neither the order of storing nor its reverse, so a plain sort by id would fail.
    db().exec(QStringLiteral("UPDATE Voucher SET SessionID = ? WHERE VoucherID IN (?, ?)"), {old, oldest, latest});
    // A header without item lines is no invoice to load.
    addVoucher(QStringLiteral("PI-5"), today(), sessionId());

    // The order is checked first at its source, without a screen, and again below in the list the
    // user sees. Three ids, not four, also show that the header without lines is left out.
    std::vector<qint64> order;
    for (const trade::SourceCandidate& c : trade::sourceCandidates(
             db(), trade::docKind(trade::DocKindId::PurchaseInvoice), 5, sessionId()))
        order.push_back(c.id);
    EXPECT_EQ(order, (std::vector<qint64>{current, latest, oldest}));

    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_PurchaseReturn"));
    keyNew();
    lists.pick(QStringLiteral("VoucherID"), latest);
    keyLoad(QStringLiteral("5"));
    ASSERT_EQ(lists.shownCount(), 1);
    EXPECT_EQ(lists.column(QStringLiteral("VoucherID")), (QVariantList{current, latest, oldest}));
    ASSERT_EQ(grid()->rows(), 2) << "the picked invoice's lines, not all of them";
    EXPECT_EQ(cell(1, 2), QStringLiteral("Milk"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("3"));

    // The list closed without a choice changes nothing.
    lists.close();
    keyLoad(QStringLiteral("5"));
    // The count runs on from the first load, so 2 means the list was shown once more.
    EXPECT_EQ(lists.shownCount(), 2);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, 2), QStringLiteral("Milk"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // A taken-back row belongs to the lines a load replaces.
    takeBackRow(1);
    // The milk line has left the grid and only the heading remains.
    ASSERT_EQ(grid()->rows(), 1);
    lists.pick(QStringLiteral("VoucherID"), current);
    keyLoad(QStringLiteral("5"));
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(cell(1, 2), QStringLiteral("Oil"));
    focusOn("cmd_ClearEntry");
    key(Qt::Key_Return);
    // Heading and oil line. Three rows would mean that clearing the entry boxes had put back the
    // milk line taken before the load.
    EXPECT_EQ(grid()->rows(), 2) << "the milk row does not come back";
}

// However a return is saved, by its access key or by Enter on Save, the
// focus then waits on New.
TEST_P(PurchaseReturnScreenTest, AfterASaveTheFocusIsOnNewHoweverItWasSaved)
{
    storeTheInvoice();
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_PurchaseReturn"));
    keyNew();
    keyLoad(QStringLiteral("1"));
    alt('s');
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

    // The same invoice is loaded a second time; an earlier return from it does not block another,
    // hence the two returns counted at the end.
    keyNew();
    keyLoad(QStringLiteral("1"));
    // While a return is being added, cmd_New is the Save button, so Enter on it saves.
    ASSERT_TRUE(tabTo(QStringLiteral("cmd_New")));
    key(Qt::Key_Return);
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));
    EXPECT_EQ(returnCount(), 2);
}

// Left in the grid's cell editor goes on from a batch to the quantity of its
// line, and from a quantity up to the batch of the line above.
TEST_P(PurchaseReturnScreenTest, LeftInTheCellEditorGoesOnThenUp)
{
    storeTheInvoice();
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(QStringLiteral("frm_PurchaseReturn"));
    keyNew();
    keyLoad(QStringLiteral("1"));
    ASSERT_EQ(grid()->rows(), 3);
    ASSERT_TRUE(tabToGrid());
    // Starts from the first cell, so that one Down is sure to reach the second line.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Down);
    for (int i = 0; i < 4 && grid()->currentColumn() != 3; ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(grid()->currentColumn(), 3);
    typeHere(QStringLiteral("x"));   // opens the editor on the batch of line 2
    ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
    // This is the grid itself, not the txt_Grid box. Its row() counts the heading, so the second
    // line is row 2 here.
    auto* editor = child<ui::FlexGrid>("Grid");
    key(Qt::Key_Left);
    EXPECT_EQ(editor->row(), 2);
    EXPECT_EQ(editor->currentColumn(), 4) << "the quantity of the same line";
    key(Qt::Key_Left);
    EXPECT_EQ(editor->row(), 1);
    EXPECT_EQ(editor->currentColumn(), 3) << "the batch of the line above";
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New")) << "past the first line: Save";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Supplies the parameters for the TEST_P cases above, which do not run without an instantiation.
ORVEX_DB_TEST(PurchaseReturnScreenTest);

} // namespace
} // namespace orvex::test
