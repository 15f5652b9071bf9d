/*
 * Checks the walk-in sale invoices (3) and (4) one rule at a time, from the look-up by reference
 * number and the invoice discount to editing rights and the menu command. The tests reach a
 * starting state by three routes: a raw insert where the columns must be chosen freely, the
 * document store for an invoice saved without a screen, and keystrokes where the screen itself is
 * under test. They then read back boxes, Voucher columns or postings. Several run over a small
 * table of cases, as the two screens share their path and differ in numbers and captions.
 */
#include "WalkInSession.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "sales/SalesScreens.h"
#include "sales/WalkInHooks.h"
#include "shell/ScreenVariants.h"
#include "trade/DocKind.h"
#include "trade/DocumentStore.h"

namespace orvex::test {
namespace {

using trade::TradeDocumentScreen;

const QString kInvoice3 = QStringLiteral("frm_SalesInvoice3");
const QString kInvoice4 = QStringLiteral("frm_SalesInvoice4");

class WalkInInvoiceTest : public WalkInSession {
protected:
    void SetUp() override
    {
        WalkInSession::SetUp();
        if (IsSkipped())
            return;
        // Two decimals are needed for shares such as the 92.5 % in the discount test.
        setting([](settings::AppSettings& s) { s.gDecimal = 2; });
    }

    // Empties the box by a real key press, which QLineEdit reports as an edit by the user; setText
    // or clear would not raise textEdited.
    void clearBox(const char* name)
    {
        box(name)->setFocus();
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Backspace);
    }

    // A document of the kind as another workstation left it.
    qint64 addDocument(const QString& number, const QString& billNo, const QVariant& entryModel,
                       const QString& name = {}, const QString& father = {}, qint64 category = 0)
    {
        // Writes just the Voucher row, with no lines or postings. Nine columns take eight values,
        // as Remarks is a literal empty text, and a category of 0 becomes a typed null so that
        // TransID stays unset. The caller sets kind and origin through the number's prefix and
        // entryModel.
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Voucher (VoucherDate, VoucherNo, SessionID, Remarks, BillNo, CustomerName,"
                           " FatherName, TransID, EntryModel) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?)"),
            {today(), number, sessionId(), billNo, name, father,
             category > 0 ? QVariant(category) : QVariant(QMetaType(QMetaType::LongLong)), entryModel},
            QStringLiteral("VoucherID"));
    }

    // An invoice of one soap saved as the screen saves it.
    qint64 saveThrough(const QString& screen, const QString& name = {})
    {
        // The order matters: the line is computed first, the totals from the computed line, and
        // the store then saves both with the accounts of the document kind. The number 1 is not
        // final: in the jump test two saves pass it and the next voucher still comes out as 3.
        const trade::ScreenConfig& config = trade::screenConfig(screen);
        const settings::AppSettings& s = settings::appSettings();
        trade::TradeLine soap;
        soap.itemId = m_soap;
        soap.code = QStringLiteral("7");
        soap.title = QStringLiteral("Soap");
        soap.qty = 1;
        soap.rate = 50;
        trade::computeLine(config.entry.model, soap, 2);
        trade::DocumentValue d;
        d.header.date = today();
        d.header.number = QStringLiteral("1");
        d.header.party = 130002;
        d.header.bookedBy = 240001;
        d.header.customerName = name;
        d.lines = {soap};
        trade::TotalsRules rules = config.totals.rules;
        rules.decimals = 2;
        d.totals = trade::computeTotals(d.lines, {}, rules);
        trade::SaveContext context;
        context.accounts = trade::kindAccounts(config.docKind(), s);
        context.sessionId = s.gSessionID;
        context.workDate = s.gWorkDate;
        context.decimals = 2;
        return trade::DocumentStore(db(), config.storeConfig()).saveNew(d, context).id;
    }

    // New, the party, and soap 2 x 50 and oil 3 x 100 less 10 %: amount 400,
    // item discount 30, line nets 370.
    void keyTwoLines()
    {
        // cmd_New both starts a document and saves the one being entered, so this expects a screen
        // that is browsing.
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        keyLine(QStringLiteral("7"), QStringLiteral("2"));
        // The oil is keyed step by step because it needs a discount before the line is added. Two
        // Returns pass code and batch to reach the quantity, and Return in the discount box adds
        // the line at 300 - 30 = 270.
        focusOn("txt_ItemCode");
        typeHere(QStringLiteral("8"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeHere(QStringLiteral("3"));
        focusOn("txt_DiscPercent");
        typeHere(QStringLiteral("10"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 3);
    }
};

// Calls the look-up directly, without a screen. The documents all carry today's date, so which is
// newest has to come from the order in which they were added.
TEST_P(WalkInInvoiceTest, TheReferenceNumberFindsOnlyWalkInSalesAndReturnsNewestFirst)
{
    using sales::fillFromRefNo;
    EXPECT_FALSE(fillFromRefNo(db(), QStringLiteral("77")));
    addDocument(QStringLiteral("SI-1"), QStringLiteral("77"), 1, QStringLiteral("Asad"), QStringLiteral("Karim"),
                m_lab);
    auto fill = fillFromRefNo(db(), QStringLiteral("77"));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->customerName, QStringLiteral("Asad"));
    EXPECT_EQ(fill->fatherName, QStringLiteral("Karim"));
    EXPECT_EQ(fill->category, m_lab);

    // A newer walk-in return of the number counts; documents of other screens
    // and other kinds with the same number never do, however new.
    addDocument(QStringLiteral("SR-1"), QStringLiteral("77"), 1, QStringLiteral("Bilal"), QString(), m_opd);
    // These three are newer than SR-1 and still don't count: SI-2 has entry model 0, PI-7 is of
    // another kind and has no model, and STR-1 has 6.
    addDocument(QStringLiteral("SI-2"), QStringLiteral("77"), 0);
    addDocument(QStringLiteral("PI-7"), QStringLiteral("77"), QVariant(), QStringLiteral("Supplier's man"));
    addDocument(QStringLiteral("STR-1"), QStringLiteral("77"), 6, QStringLiteral("Stock reference"));
    fill = fillFromRefNo(db(), QStringLiteral("77"));
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->customerName, QStringLiteral("Bilal"));
    // The fill comes from one document as a whole: SR-1 has no father's name, and the Karim of
    // SI-1 is not mixed in.
    EXPECT_EQ(fill->fatherName, QString());
    EXPECT_EQ(fill->category, m_opd);

    // A walk-in invoice from before the screen was recorded is known by its names.
    addDocument(QStringLiteral("SI-3"), QStringLiteral("77"), QVariant(), QStringLiteral("Chand"));
    // SI-3 has no entry model but a customer name, and that is enough for a sale; PI-7 had the
    // same and stayed out because of its kind.
    EXPECT_EQ(fillFromRefNo(db(), QStringLiteral("77"))->customerName, QStringLiteral("Chand"));

    // The number as typed, blanks included; a blank number looks nothing up.
    EXPECT_FALSE(fillFromRefNo(db(), QStringLiteral(" 77")));
    EXPECT_FALSE(fillFromRefNo(db(), QStringLiteral("  ")));
}

TEST_P(WalkInInvoiceTest, TheReferenceNumberFillsOnlyWhatIsStillEmpty)
{
    addDocument(QStringLiteral("SI-1"), QStringLiteral("55"), 1, QStringLiteral("Asad"), QStringLiteral("Karim"),
                m_opd);
    ScriptedMessages boxes;
    open(kInvoice3);
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Add);
    EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_opd) << "kept from the invoice shown";
    chooser("dbc_Cat")->setBoundValue(m_lab);
    typeInto("txt_CustomerName", QStringLiteral("Typed Name"));
    typeInto("txt_BillNo", QStringLiteral("55"));
    // Return in the reference box runs the look-up: the typed name stays, the empty father's name
    // becomes Karim, and the focus goes on to the name although it is filled.
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Typed Name"));
    EXPECT_EQ(text("txt_FatherName"), QStringLiteral("Karim"));
    EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_lab) << "a chosen category stays";
    EXPECT_EQ(focusedName(), QStringLiteral("txt_CustomerName"));

    // With no category chosen, the earlier one's is taken.
    clearBox("txt_CustomerName");
    chooser("dbc_Cat")->clearChoice();
    typeInto("txt_BillNo", QStringLiteral("55"));
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_CustomerName"), QStringLiteral("Asad"));
    EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_opd);

    // A number no walk-in document carries changes nothing.
    clearBox("txt_FatherName");
    typeInto("txt_BillNo", QStringLiteral("56"));
    key(Qt::Key_Return);
    EXPECT_EQ(text("txt_FatherName"), QString());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

TEST_P(WalkInInvoiceTest, TheCategoryComesFromItsListAndIsStoredInTransId)
{
    addCategory(3, QStringLiteral("Closed"), 1);
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open(kInvoice4);
    EXPECT_EQ(chooser("dbc_Cat")->rowCount(), 2) << "an inactive category is not offered";
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));

    // A text that names no category does not stay once the focus leaves.
    focusOn("dbc_Cat");
    typeHere(QStringLiteral("Zzz"));
    key(Qt::Key_Tab);
    EXPECT_FALSE(chooser("dbc_Cat")->hasChoice());
    EXPECT_EQ(chooser("dbc_Cat")->currentText(), QString());

    // Enter with nothing chosen opens the category list.
    focusOn("dbc_Cat");
    // The pick is queued before Return opens the list. A shown count of 1 also tells that the Tab
    // above opened none.
    lists.pick(QStringLiteral("ComboID"), m_opd);
    key(Qt::Key_Return);
    ASSERT_EQ(lists.shownCount(), 1);
    EXPECT_EQ(lists.column(QStringLiteral("ComboName")), (QVariantList{QStringLiteral("Lab"), QStringLiteral("OPD")}));
    EXPECT_EQ(chooser("dbc_Cat")->boundValue().toLongLong(), m_opd);
    keyLine(QStringLiteral("7"), QStringLiteral("1"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(m_screen->shownId(), "TransID").toLongLong(), m_opd);

    // Without a category the invoice stores none.
    click("cmd_New");
    // New keeps party and category from the invoice just saved, so the party isn't typed again,
    // and OPD has to be cleared for an invoice without a category.
    chooser("dbc_Cat")->clearChoice();
    keyLine(QStringLiteral("8"), QStringLiteral("1"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_TRUE(column(m_screen->shownId(), "TransID").isNull());
}

TEST_P(WalkInInvoiceTest, PercentAndAmountOfTheInvoiceDiscountFollowEachOther)
{
    // Gross and the most the discount may take: (3) 400 less the item
    // discount 30; (4) its gross is the line nets, 370, already net of it.
    const struct {
        QString screen;
        const char* hundredPercent;   // the amount at 100 %, capped
        // 370 of the gross 400 is 92.5 on (3); on (4) the gross is itself 370, so the share is
        // 100.
        const char* cappedPercent;    // the percent of the capped amount
        // With the expense of 100 the gross is 500 on (3) and 470 on (4); 10 % of it makes 50 and
        // 47.
        const char* tenPercentAfterExpense;
        // On (3) 500 - 30 - 50 = 420; on (4) 470 - 47 = 423, the item discount being in the gross
        // already.
        const char* netAfterExpense;
    } cases[] = {
        {kInvoice3, "370", "92.5", "50", "420"},
        {kInvoice4, "370", "100", "47", "423"},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        const std::string where = c.screen.toStdString();
        open(c.screen);
        // With no line yet an amount has nothing to take from: it stays 0.
        click("cmd_New");
        typeInto("txt_InvDiscAmount", QStringLiteral("5"));
        EXPECT_EQ(text("txt_InvDiscAmount"), QStringLiteral("0")) << where;
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("0")) << where;
        boxes.answer(true);
        click("cmd_Close");

        keyTwoLines();
        // A percent past what the invoice allows takes the capped amount's share.
        typeInto("txt_InvDiscPercent", QStringLiteral("150"));
        EXPECT_EQ(text("txt_InvDiscPercent"), QLatin1String(c.cappedPercent)) << where;
        EXPECT_EQ(text("txt_InvDiscAmount"), QLatin1String(c.hundredPercent)) << where;
        // The net stops at 0 because the discount is capped at what is left: 400 - 30 - 370 on
        // (3), 370 - 370 on (4).
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("0")) << where;

        // Emptying the percent takes the discount away.
        box("txt_InvDiscPercent")->selectAll();
        QTest::keyClick(box("txt_InvDiscPercent"), Qt::Key_Backspace);
        EXPECT_EQ(text("txt_InvDiscAmount"), QStringLiteral("0")) << where;
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("370")) << where;

        // An amount above what the invoice allows is corrected as it is typed.
        typeInto("txt_InvDiscAmount", QStringLiteral("500"));
        EXPECT_EQ(text("txt_InvDiscAmount"), QLatin1String(c.hundredPercent)) << where;
        EXPECT_EQ(text("txt_InvDiscPercent"), QLatin1String(c.cappedPercent)) << where;

        // The percent typed last leads when the gross changes afterwards.
        typeInto("txt_InvDiscPercent", QStringLiteral("10"));
        // The gross moves after the percent was typed, so the amount is worked out anew. An
        // invoice loaded for editing goes the other way: in the session test the stored amount
        // stays and the percent follows.
        typeInto("txt_Expense", QStringLiteral("100"));
        EXPECT_EQ(text("txt_InvDiscAmount"), QLatin1String(c.tenPercentAfterExpense)) << where;
        EXPECT_EQ(text("txt_InvDiscPercent"), QStringLiteral("10")) << where;
        EXPECT_EQ(text("txt_NetAmount"), QLatin1String(c.netAfterExpense)) << where;

        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << where << boxes.lastText().toStdString();
        const qint64 id = m_screen->shownId();
        EXPECT_DOUBLE_EQ(column(id, "InvDiscPercent").toDouble(), 10) << where;
        EXPECT_EQ(column(id, "InvDiscount").toString(), QLatin1String(c.tenPercentAfterExpense)) << where;
        EXPECT_NEAR(imbalance(id), 0, 1e-9) << where;
    }
}

// The right to edit hangs on which screens made the document shown, not on the screen alone. The
// standard invoice is saved first and the walk-in one second, so the record a screen opens at, the
// last one, changes its maker midway.
TEST_P(WalkInInvoiceTest, AnInvoiceOfTheStandardScreenIsReadOnlyHereAndTheWalkInScreensShareTheirs)
{
    ScriptedMessages boxes;
    saveThrough(QStringLiteral("frm_SalesInvoice"));
    open(kInvoice3);
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1 This document is edited on the Sale Invoice screen."));

    // Saved by (3), it is edited on (4) and keeps its walk-in columns.
    const qint64 walkIn = saveThrough(kInvoice3, QStringLiteral("Asad"));
    open(kInvoice4);
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Edit);
    typeInto("txt_Expense", QStringLiteral("10"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(column(walkIn, "Expense").toDouble(), 10);
    EXPECT_EQ(column(walkIn, "CustomerName").toString(), QStringLiteral("Asad"));
    EXPECT_EQ(column(walkIn, "EntryModel").toInt(), 1);

    // And the standard screen sends its user to the walk-in screens.
    open(QStringLiteral("frm_SalesInvoice"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_TRUE(m_screen->statusText().contains(QStringLiteral("Sale Invoice (3) or Sale Invoice (4)")))
        << m_screen->statusText().toStdString();
    // The first record is the standard screen's own invoice, so moving to it turns editing on
    // again.
    click("cmd_First");
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
}

TEST_P(WalkInInvoiceTest, TheCashSaleCustomerPaysTheNetInCashOnTheScreenWithoutACashBox)
{
    // Set before the screen opens: with it New fills in the cash sale account 130001, and the
    // focus passes over the party to the date.
    setting([](settings::AppSettings& s) { s.gShowParty = 1; });
    ScriptedMessages boxes;
    open(kInvoice4);
    click("cmd_New");
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
    EXPECT_EQ(focusedName(), QStringLiteral("dtp_Date"));
    keyLine(QStringLiteral("7"), QStringLiteral("3"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("150"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), TradeDocumentScreen::Browse) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();
    EXPECT_EQ(column(id, "Cash").toDouble(), 150);
    // Two postings suffice: the sale, and 110001 for the cash. The party's account has none,
    // unlike the session on (3), where the party is charged with the net and then credited with
    // the cash.
    const std::vector<Posted> expected{{310001, 150, QStringLiteral("SI.No. 1, Soap - 3 @ 50")},
                                       {110001, -150, QStringLiteral("SI.No. 1")}};
    EXPECT_EQ(postings(id), expected);
}

TEST_P(WalkInInvoiceTest, TheReferenceAndNameBoxesTakeWhatTheirScreenAllows)
{
    const struct {
        QString screen;
        // Screen (3) lets digits and dots through, so the letters of 1a.2.b drop out and 1.2.
        // stays. Screen (4) takes letters, dash and slash as typed.
        const char* typed;
        const char* refNo;
        const char* nameCaption;
        const char* fatherCaption;
    } cases[] = {
        {kInvoice3, "1a.2.b", "1.2.", "Patient Name", "Father Name"},
        {kInvoice4, "LHR-77/b", "LHR-77/b", "Transporter / Bility Details", "Driver / Vehicle Details"},
    };
    ScriptedMessages boxes;
    for (const auto& c : cases) {
        const std::string where = c.screen.toStdString();
        open(c.screen);
        const auto captioned = [&](const char* caption) {
            for (QLabel* l : m_screen->findChildren<QLabel*>())
                if (l->text() == QLatin1String(caption))
                    return true;
            return false;
        };
        EXPECT_TRUE(captioned("Ref. No")) << where;
        EXPECT_TRUE(captioned(c.nameCaption)) << where;
        EXPECT_TRUE(captioned(c.fatherCaption)) << where;
        EXPECT_TRUE(captioned("A/C #")) << where;
        EXPECT_TRUE(captioned("Party Name :")) << where;
        EXPECT_EQ(m_screen->findChild<QLineEdit*>(QStringLiteral("txt_Remarks")), nullptr) << where;
        click("cmd_New");
        typeInto("txt_BillNo", QStringLiteral("12345678901234567890"));
        EXPECT_EQ(text("txt_BillNo").size(), 15) << where;
        clearBox("txt_BillNo");
        typeInto("txt_BillNo", QString::fromLatin1(c.typed));
        EXPECT_EQ(text("txt_BillNo"), QLatin1String(c.refNo)) << where;
        typeInto("txt_FatherName", QString(40, QLatin1Char('x')));
        EXPECT_EQ(text("txt_FatherName").size(), 30) << where;
        boxes.answer(true);
        click("cmd_Close");
    }
}

TEST_P(WalkInInvoiceTest, TheJumpWorksWhileBrowsingOnly)
{
    ScriptedMessages boxes;
    saveThrough(kInvoice3);
    saveThrough(kInvoice3);
    open(kInvoice3);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/2"));
    // A leading zero is allowed: 01 leads to number 1, and the box then shows it without the zero.
    typeInto("txt_VNo", QStringLiteral("01"));
    click("cmd_GO");
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));

    // While a document is being entered the number box shows its coming number, 3, so it is locked
    // together with the jump until the cancel.
    click("cmd_New");
    EXPECT_FALSE(button("cmd_GO")->isEnabled());
    EXPECT_TRUE(box("txt_VNo")->isReadOnly());
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("3"));
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_TRUE(button("cmd_GO")->isEnabled());
    EXPECT_FALSE(box("txt_VNo")->isReadOnly());
}

TEST_P(WalkInInvoiceTest, TheSaleInvoiceCommandOpensTheWalkInScreenTheSettingNames)
{
    ScriptedMessages boxes;
    // The registry creates a screen from a key alone, so the connection is set for the whole
    // process beforehand. It points to the fixture's own and is cleared at the end.
    db::setProcessConnection(&db());
    ui::ScreenRegistry registry;
    sales::registerSalesScreens(registry);
    // The setting is one less than the number in the screen's title: 2 opens (3) and 3 opens (4).
    for (const auto& [setting, screen] : {std::pair{2, kInvoice3}, std::pair{3, kInvoice4}}) {
        settings::AppSettings s = settings::appSettings();
        s.gDefaultSaleVoucher = setting;
        const QString key = shell::screenKeyFor(QStringLiteral("mnuSaleInvoice"), s);
        // The test owns the created widget; the pointer destroys it at the end of the turn, while
        // the connection is still set.
        std::unique_ptr<QWidget> opened(registry.create(key));
        ASSERT_NE(opened, nullptr) << setting;
        EXPECT_EQ(opened->objectName(), screen);
        EXPECT_EQ(opened->windowTitle(), trade::screenConfig(screen).caption);
    }
    db::setProcessConnection(nullptr);
}

// The worked example of the totals: three lines of 100, 250.5 and 49.5, the
// last less 10; expense 20, invoice discount 5.
TEST(WalkInInvoiceTotals, BothScreensComputeTheWorkedExample)
{
    // No fixture takes part here, so the test registers the configurations itself.
    sales::registerSaleInvoiceConfigs();
    std::vector<trade::TradeLine> lines(3);
    const double amounts[] = {100, 250.5, 49.5};
    for (int i = 0; i < 3; ++i) {
        lines[i].amount = amounts[i];
        lines[i].net = amounts[i];
    }
    lines[2].discAmount = 10;
    lines[2].net = 39.5;
    trade::TypedTotals typed;
    typed.expense = 20;
    typed.invDiscAmount = 5;
    // Screen (3) has 400 + 20 = 420 and takes off 10 and 5; (4) starts from the line nets, 100 +
    // 250.5 + 39.5 + 20 = 410, and takes off 5. Both end at 405.
    const struct {
        QString screen;
        double gross;
        double net;
    } cases[] = {{kInvoice3, 420, 405}, {kInvoice4, 410, 405}};
    for (const auto& c : cases) {
        trade::TotalsRules rules = trade::screenConfig(c.screen).totals.rules;
        rules.decimals = 2;
        const trade::Totals t = trade::computeTotals(lines, typed, rules);
        EXPECT_DOUBLE_EQ(t.amount, 400) << c.screen.toStdString();
        EXPECT_DOUBLE_EQ(t.itemDiscount, 10) << c.screen.toStdString();
        EXPECT_DOUBLE_EQ(t.gross, c.gross) << c.screen.toStdString();
        EXPECT_DOUBLE_EQ(t.net, c.net) << c.screen.toStdString();
    }
}

ORVEX_DB_TEST(WalkInInvoiceTest);

} // namespace
} // namespace orvex::test
