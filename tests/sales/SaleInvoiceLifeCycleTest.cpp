/*
 * Drives a standard sale invoice screen through button clicks and typed keys, then checks both
 * what it shows and what the Voucher tables hold. To play another workstation, the tests write
 * straight to the database between two clicks, so the screen learns of the change only at its next
 * action. The cmd_New button starts an entry while browsing and saves or updates it while
 * entering, which is why it is clicked twice per invoice. Screen, database and settings are shared
 * through the fixture, so a test that changes the settings must do so before the click that reads
 * them.
 */
#include "SaleInvoiceSession.h"

#include "accounts/PostingLine.h"
#include "platform/ui/RightsWords.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

namespace orvex::test {
namespace {

// The standard sale invoice's life cycle: browsing every session's
// invoices, the jump, the date rule and the family read again at each
// action, the rights read again, documents deleted or added elsewhere
// meanwhile, the checks before a save and the window's focus on activation.
class SaleInvoiceLifeCycleTest : public SaleInvoiceSession {
protected:
    // An invoice of an earlier session, written as another workstation would.
    qint64 oldSessionInvoice(const QString& number)
    {
        // The session runs from a year ago to 200 days ago, so it is over before today, and the
        // voucher below is dated on its first day.
        const qint64 old = addSession(QStringLiteral("Old"), today().addYears(-1), today().addDays(-200));
        const qint64 id = addVoucher(number, today().addYears(-1), old);
        // Only the sale side is posted: one line of 1 oil at 40, amount 40. That is enough for the
        // grid to show an item when the invoice is browsed.
        accounts::PostingLine line;
        line.accountNo = settings::appSettings().gSaleAccount;
        line.amount = 40;
        line.itemId = m_oil;
        line.qty = 1;
        line.rate = 40;
        accounts::insertVoucherDetail(db(), id, line);
        return id;
    }

    // Changes the stored date only. A screen already showing the invoice keeps its old state until
    // it loads the record again, so the caller clicks cmd_Last afterwards.
    void backDate(qint64 id, int days = 1)
    {
        db().exec(QStringLiteral("UPDATE Voucher SET VoucherDate = ? WHERE VoucherID = ?"), {today().addDays(-days), id});
    }
};

TEST_P(SaleInvoiceLifeCycleTest, BrowsesTheInvoicesOfEverySessionAndSaysWhereTheEndsAre)
{
    ScriptedMessages boxes;
    const qint64 old = oldSessionInvoice(QStringLiteral("SI-1"));
    open();
    // The only record is the earlier session's, so the count already reaches beyond the session
    // the screen was opened in.
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("8"), QStringLiteral("2")}});
    ASSERT_EQ(voucherCount(), 3) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:3/3"));
    // Number 2 at record 3: numbers start again in each session, and the earlier session's SI-1
    // does not push this session's numbers up.
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("2"));
    boxes.clear();

    // The steps form one walk, so their order matters: each starts where the one before ended, the
    // first from record 3. The records are the old oil invoice, then soap, then oil. A step past
    // an end gives a message and stays on its record, as with cmd_Previous at 1/3.
    const struct {
        const char* button;
        const char* status;
        const char* message;   // none: ""
        const char* firstItem;
    } steps[] = {
        {"cmd_First", "Record:1/3", "", "Oil"},
        {"cmd_Previous", "Record:1/3", "You are at the First Record...", "Oil"},
        {"cmd_Next", "Record:2/3", "", "Soap"},
        {"cmd_Last", "Record:3/3", "", "Oil"},
        {"cmd_Next", "Record:3/3", "You are at the Last Record...", "Oil"},
        {"cmd_Previous", "Record:2/3", "", "Soap"},
    };
    for (const auto& step : steps) {
        // Without this, a message from an earlier step would still be the last text, and the steps
        // that expect none would fail.
        boxes.clear();
        click(step.button);
        EXPECT_EQ(m_screen->statusText(), QString::fromLatin1(step.status)) << step.button;
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(step.message)) << step.button;
        EXPECT_EQ(cell(1, 2), QString::fromLatin1(step.firstItem)) << step.button;
    }
    // The earlier session's invoice is another day's: it is shown, not changed.
    click("cmd_First");
    EXPECT_EQ(m_screen->shownId(), old);
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    // The lock belongs to the record shown, so moving to today's invoice has to turn both buttons
    // on again.
    click("cmd_Next");
    EXPECT_TRUE(button("cmd_Edit")->isEnabled()) << "today's invoice after another day's";
    EXPECT_TRUE(button("cmd_Delete")->isEnabled());
}

TEST_P(SaleInvoiceLifeCycleTest, TheJumpFindsANumberInBrowsingOnly)
{
    ScriptedMessages boxes;
    oldSessionInvoice(QStringLiteral("SI-1"));
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    // Taken between the two saves, so it is this session's number 1, which becomes record 2 of 3
    // behind the old invoice.
    const qint64 current = m_screen->shownId();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("8"), QStringLiteral("2")}});
    ASSERT_EQ(voucherCount(), 3) << boxes.lastText().toStdString();
    boxes.clear();

    // "01" is invoice 1, this session's before the earlier one's.
    typeInto("txt_VNo", QStringLiteral("01"));
    click("cmd_GO");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->shownId(), current);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:2/3"));
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("1"));
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

    // An empty box and 0 are no voucher numbers at all, while 9 is a proper number that no invoice
    // has; the two get different messages.
    const struct {
        const char* typed;
        const char* message;
    } refusals[] = {{"", "Invalid Voucher No..."}, {"0", "Invalid Voucher No..."}, {"9", "Sorry.. Voucher No Not Found..."}};
    for (const auto& r : refusals) {
        boxes.clear();
        typeInto("txt_VNo", QString::fromLatin1(r.typed));
        // Typing an empty string presses no key, so the Backspace is what empties the box.
        if (r.typed[0] == '\0')
            key(Qt::Key_Backspace);
        click("cmd_GO");
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(r.message)) << r.typed;
        EXPECT_EQ(focusedName(), QStringLiteral("txt_VNo")) << r.typed;
        // A refused jump must leave the invoice on screen as it was, with only the focus moved
        // back to the number.
        EXPECT_EQ(m_screen->shownId(), current) << r.typed;
    }

    // While entering, the number and the jump are out of reach.
    click("cmd_New");
    EXPECT_FALSE(box("txt_VNo")->isEnabled());
    EXPECT_FALSE(button("cmd_GO")->isEnabled());
}

TEST_P(SaleInvoiceLifeCycleTest, TheDateRuleIsReadAgainAtEditUpdateAndDelete)
{
    // With this setting on, an invoice of another day can be changed unless its ReadOnly mark is
    // set; both halves of the rule are tried below.
    setting([](settings::AppSettings& s) { s.gModifyBackDateVouchers = true; });
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    const qint64 id = m_screen->shownId();
    backDate(id);
    // Loads the record again, so that the buttons are judged by the new date.
    click("cmd_Last");
    ASSERT_TRUE(button("cmd_Edit")->isEnabled()) << "another day's, not marked read-only";

    // Marked read-only on another workstation after it was shown.
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE VoucherID = ?"), {id});
    boxes.clear();
    // The button is still enabled from before the mark was set, so the refusal can only come from
    // reading the row again at the click.
    click("cmd_Edit");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("A document of another day can't be changed."));
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    boxes.clear();
    click("cmd_Delete");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("A document of another day can't be changed."));
    EXPECT_EQ(voucherCount(), 1);

    // Marked while it is being edited: the update is refused, nothing written.
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 0 WHERE VoucherID = ?"), {id});
    // Reads the cleared mark, so that this part starts from an invoice that may be edited.
    click("cmd_Last");
    // Any question on the way into editing gets a yes.
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    typeInto("txt_Expense", QStringLiteral("20"));
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 1 WHERE VoucherID = ?"), {id});
    boxes.clear();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("A document of another day can't be changed."));
    // The screen stays in Edit, so the user does not lose what was typed, while the stored expense
    // is still 0 and not 20.
    EXPECT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Expense FROM Voucher WHERE VoucherID = ?"), {id}).toDouble(), 0);

    // With the setting off, another day's invoice is locked whatever its mark.
    boxes.answer(true);
    // Leaves the refused edit without saving; browsing is needed before the next cmd_Last.
    click("cmd_Close");
    setting([](settings::AppSettings& s) { s.gModifyBackDateVouchers = false; });
    db().exec(QStringLiteral("UPDATE Voucher SET ReadOnly = 0 WHERE VoucherID = ?"), {id});
    click("cmd_Last");
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
}

TEST_P(SaleInvoiceLifeCycleTest, AnInvoiceOfAnotherFamilyIsShownButEditedOnItsOwnScreen)
{
    // A copy of the standard configuration under another name and entry model. It gives the other
    // family a registered screen, whose caption the status line can then name.
    trade::ScreenConfig walkIn = trade::screenConfig(QStringLiteral("frm_SalesInvoice"));
    walkIn.objectName = QStringLiteral("frm_TestWalkIn");
    walkIn.caption = QStringLiteral(" Walk-in Test");
    walkIn.store.entryModel = trade::EntryModel::SaleWalkIn;
    trade::registerScreenConfig(walkIn);
    // The registration would outlast this test, so the guard takes it back even when a failed
    // ASSERT returns early.
    const auto unregister = qScopeGuard([] { trade::unregisterScreenConfig(QStringLiteral("frm_TestWalkIn")); });
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    const qint64 id = m_screen->shownId();
    // Changes the family behind the screen's back; the cmd_Last that follows makes the screen read
    // it.
    db().exec(QStringLiteral("UPDATE Voucher SET EntryModel = ? WHERE VoucherID = ?"),
              {int(trade::EntryModel::SaleWalkIn), id});
    click("cmd_Last");
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    EXPECT_TRUE(button("cmd_Print")->isEnabled());
    EXPECT_TRUE(m_screen->statusText().startsWith(QStringLiteral("Record:1/1 This document is edited on the ")))
        << m_screen->statusText().toStdString();
    // The caption was registered with a leading space, so only the words are looked for and not
    // the exact spacing around them.
    EXPECT_TRUE(m_screen->statusText().contains(QStringLiteral("Walk-in Test")));

    // Saved again by this screen's family, it is editable here again.
    db().exec(QStringLiteral("UPDATE Voucher SET EntryModel = 0 WHERE VoucherID = ?"), {id});
    click("cmd_Last");
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
}

TEST_P(SaleInvoiceLifeCycleTest, AnUpdateOfAnInvoiceDeletedElsewhereWritesNothing)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    const qint64 first = m_screen->shownId();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("8"), QStringLiteral("1")}});
    const qint64 second = m_screen->shownId();
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    typeInto("txt_Expense", QStringLiteral("20"));
    // The invoice vanishes while its edit is open, with an expense of 20 typed but not yet saved.
    db().exec(QStringLiteral("DELETE FROM VoucherDetails WHERE VoucherID = ?"), {second});
    db().exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {second});

    boxes.clear();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This document was changed or deleted on another workstation"));
    // An update that wrote its lines without checking the header first would leave rows here that
    // belong to no invoice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ?"), {second}).toInt(), 0);
    EXPECT_EQ(voucherCount(), 1);
    // Nothing is left to update: browsing what is there.
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    // The edited record is gone, so the screen falls back to the one invoice that remains.
    EXPECT_EQ(m_screen->shownId(), first);
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/1"));
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

    // The same for an Edit of an invoice deleted after it was shown.
    const qint64 third = addVoucher(QStringLiteral("SI-9"), today(), sessionId());
    // The jump finds SI-9 although it was inserted directly, after the screen had built its list.
    typeInto("txt_VNo", QStringLiteral("9"));
    click("cmd_GO");
    ASSERT_EQ(m_screen->shownId(), third);
    db().exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {third});
    boxes.clear();
    click("cmd_Edit");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This document was changed or deleted on another workstation"));
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(m_screen->shownId(), first);
}

TEST_P(SaleInvoiceLifeCycleTest, ASaveOrUpdateShowsItsOwnInvoiceWhenOthersWereSavedMeanwhile)
{
    ScriptedMessages boxes;
    open();
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("1"));
    // Inserted between starting the entry and saving it, so a number fixed when the entry began
    // would now collide.
    const qint64 elsewhere = addVoucher(QStringLiteral("SI-1"), today(), sessionId());
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    const qint64 id = m_screen->shownId();
    // Another workstation took number 1 meanwhile: the save took the next.
    EXPECT_EQ(text("txt_VNo"), QStringLiteral("2"));
    // The other voucher has no lines, so seeing Soap in the first row shows that the screen is on
    // its own invoice.
    EXPECT_EQ(cell(1, 2), QStringLiteral("Soap"));
    // The remark carries the number finally given, so it too must be made from 2 and not from the
    // number expected at the start.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Remarks FROM Voucher WHERE VoucherID = ?"), {id}).toString(),
              QStringLiteral("SI.No. 2"));
    db().exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {elsewhere});
    click("cmd_Last");
    boxes.answer(true);
    click("cmd_Edit");
    typeInto("txt_Expense", QStringLiteral("20"));
    // This invoice is now the last one. A screen that simply went to the end after an update would
    // show SI-7 and not the edited invoice.
    addVoucher(QStringLiteral("SI-7"), today(), sessionId());
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->shownId(), id);
    // Two invoices are left, the edited one and SI-7, and the edited one comes first.
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record:1/2"));
    EXPECT_EQ(text("txt_Expense"), QStringLiteral("20"));
    // One soap at 50 plus the expense of 20.
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("70"));
}

TEST_P(SaleInvoiceLifeCycleTest, RightsAreReadAgainAndUpdateFollowsEdit)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    const qint64 id = m_screen->shownId();

    // A clerk who may edit but not add: New is off, Update follows EDIT.
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('C')}});
    // The old screen was built under the earlier rights, so it is dropped and opened again under
    // the new letter.
    m_screen.reset();
    open();
    EXPECT_FALSE(button("cmd_New")->isEnabled());
    EXPECT_FALSE(button("cmd_Delete")->isEnabled());
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    // The same button serves New and Update. It was off for want of the add right, and entering
    // Edit must turn it on because the edit right now governs it.
    EXPECT_TRUE(button("cmd_New")->isEnabled());
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Update"));
    typeInto("txt_Expense", QStringLiteral("10"));
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Expense FROM Voucher WHERE VoucherID = ?"), {id}).toDouble(), 10);

    // The right taken away while editing: the update is refused.
    boxes.answer(true);
    click("cmd_Edit");
    typeInto("txt_Expense", QStringLiteral("30"));
    // The letter changes while the screen stays open, so only a fresh look at the rights during
    // the update can refuse it.
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('A')}});
    boxes.clear();
    click("cmd_New");
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Edit));
    EXPECT_EQ(m_screen->mode(), Screen::Edit);
    // The 10 of the earlier update is still stored; the 30 was never written.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Expense FROM Voucher WHERE VoucherID = ?"), {id}).toDouble(), 10);
}

TEST_P(SaleInvoiceLifeCycleTest, AnAutoPrintWithoutThePrintRightSaysSoAfterTheSave)
{
    setting([](settings::AppSettings& s) { s.gAutoPrintSales = true; });
    // This letter lets the clerk add an invoice but not print it.
    signInWithLetters(db(), {{QStringLiteral("mnuSaleInvoice"), QLatin1Char('B')}});
    ScriptedMessages boxes;
    open();
    EXPECT_TRUE(child<QCheckBox>("chk_AutoPrint")->isChecked());
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    EXPECT_EQ(voucherCount(), 1);
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    // Exactly one box: the invoice is already saved when the print is refused, and the missing
    // right must not undo the save or be reported twice.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
}

TEST_P(SaleInvoiceLifeCycleTest, TheSaveChecksComeBeforeAnythingIsWritten)
{
    ScriptedMessages boxes;
    open();
    // Each case breaks one thing before the save. In the last, one soap at 50 less a discount of
    // 60 gives a net of -10.
    const struct {
        const char* what;
        std::function<void(settings::AppSettings&)> setting;
        const char* expense;
        const char* discount;
        const char* message;
    } cases[] = {
        {"no sale account", [](settings::AppSettings& s) { s.gSaleAccount = 0; }, "", "",
         "Setting SaleAccount is not configured"},
        {"an expense account that is a group", [](settings::AppSettings& s) { s.gSaleExpenseAccount = 100000; }, "5",
         "", "Setting SaleExpenseAccount is not configured"},
        {"a net below 0", [](settings::AppSettings&) {}, "", "60", "Net Amount can't be negative"},
    };
    const settings::AppSettings configured = settings::appSettings();
    for (const auto& c : cases) {
        // Every case starts from the configured settings, so the fault of one case does not carry
        // over into the next.
        settings::AppSettings s = configured;
        c.setting(s);
        settings::setAppSettings(s);
        click("cmd_New");
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        keyLine(QStringLiteral("7"), QStringLiteral("1"));
        typeInto("txt_Expense", QString::fromLatin1(c.expense));
        typeInto("txt_InvDiscAmount", QString::fromLatin1(c.discount));
        boxes.clear();
        click("cmd_New");
        EXPECT_EQ(boxes.lastText(), QString::fromLatin1(c.message)) << c.what;
        EXPECT_EQ(m_screen->mode(), Screen::Add) << c.what;
        EXPECT_EQ(voucherCount(), 0) << c.what;
        // The refused invoice is still being entered. Closing it with a yes returns to browsing;
        // otherwise the next case's first cmd_New would try to save instead of starting an entry.
        boxes.answer(true);
        click("cmd_Close");
    }
    // The checks in the loop are EXPECTs, which do not return, so the settings are put back even
    // when a case fails.
    settings::setAppSettings(configured);
}

// Watches the action button while the save asks its questions, and whether
// a transaction is open on the screen's connection while a box shows.
class WatchingMessages final : public ui::Messages {
public:
    // Keeps the button and the connection without owning them, so both must outlive this object.
    WatchingMessages(QPushButton* button, db::Connection& connection) : m_button(button), m_connection(connection)
    {
        install(this);
    }
    // Leaves no handler installed and does not bring back an earlier one, so it should not be
    // nested inside another.
    ~WatchingMessages() override { install(nullptr); }
    void info(const QString& text, const QString&) override { shown(text); }
    void warning(const QString& text, const QString&) override { shown(text); }
    void critical(const QString& text, const QString&) override { shown(text); }
    bool question(const QString& text, const QString&, ui::DefaultButton, ui::QuestionIcon) override
    {
        shown(text);
        // Recorded for questions only, while texts and inTransaction grow with every box. The
        // lists therefore match by position only as long as nothing but questions is shown.
        buttonEnabled << m_button->isEnabled();
        return answer;
    }
    QStringList texts;
    QList<bool> buttonEnabled;
    QList<bool> inTransaction;
    // No by default, so a test must set it to let a save go on past a question.
    bool answer = false;

private:
    void shown(const QString& text)
    {
        texts << text;
        // Sampled at the moment the box would appear, because the state may have changed by the
        // time the click returns.
        inTransaction << m_connection.inTransaction();
    }

    QPushButton* m_button;
    db::Connection& m_connection;
};

// Five soaps sold by another workstation.
void sellElsewhere(db::Connection& connection, qint64 voucherId, qint64 soap)
{
    // Five at 50 make the 250. Posted to the sale account with an item and a quantity, the line
    // counts as stock going out.
    accounts::PostingLine sold;
    sold.accountNo = settings::appSettings().gSaleAccount;
    sold.amount = 250;
    sold.itemId = soap;
    sold.qty = 5;
    sold.rate = 50;
    accounts::insertVoucherDetail(connection, voucherId, sold);
}

TEST_P(SaleInvoiceLifeCycleTest, EveryRowIsCheckedForStockAgainBeforeTheSave)
{
    // Under 1 a shortage is asked about and the user may go on; under 2, used in the tests below,
    // it is refused.
    setting([](settings::AppSettings& s) { s.gCheckStockQTY = 1; });
    open();
    // Made after open(), because the button it watches exists only once the screen does.
    WatchingMessages boxes(button("cmd_New"), db());
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("6"));
    keyLine(QStringLiteral("8"), QStringLiteral("2"));
    // The heading row and the two lines.
    ASSERT_EQ(grid()->rows(), 3);
    // Nothing was asked while keying, so the six soaps were in stock at that time and the later
    // question is due to the other sale alone.
    ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    // Another workstation sells five soaps meanwhile: six are no longer there.
    sellElsewhere(db(), addVoucher(QStringLiteral("SI-50"), today(), sessionId()), m_soap);

    click("cmd_New");
    const QString question = QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] \r\n Do You Want To "
                                            "Stock Out This Product in Negative Stock...");
    // One question only: the soap row is short, and the oil row passes without a box.
    ASSERT_EQ(boxes.texts, QStringList{question});
    EXPECT_EQ(boxes.buttonEnabled, QList<bool>{false}) << "no second save while this one asks";
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    // The one voucher is the other workstation's; the answer no kept this invoice from being
    // saved.
    EXPECT_EQ(voucherCount(), 1);
    EXPECT_TRUE(button("cmd_New")->isEnabled());

    boxes.answer = true;
    click("cmd_New");
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    EXPECT_EQ(voucherCount(), 2);
}

// Under the setting that refuses, the stock is judged inside the save: the
// refusal comes once the save is rolled back, and the invoice stays as typed.
TEST_P(SaleInvoiceLifeCycleTest, AShortStockFoundInsideTheSaveRefusesItAndKeepsTheInvoice)
{
    setting([](settings::AppSettings& s) { s.gCheckStockQTY = 2; });
    open();
    WatchingMessages boxes(button("cmd_New"), db());
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130002"));
    keyLine(QStringLiteral("7"), QStringLiteral("6"));
    keyLine(QStringLiteral("8"), QStringLiteral("2"));
    ASSERT_EQ(grid()->rows(), 3);
    ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    const qint64 other = addVoucher(QStringLiteral("SI-50"), today(), sessionId());
    sellElsewhere(db(), other, m_soap);

    click("cmd_New");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] ")});
    // A box shown inside the transaction would keep it open for as long as the user takes to
    // answer.
    EXPECT_EQ(boxes.inTransaction, QList<bool>{false}) << "shown after the rollback";
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_EQ(voucherCount(), 1);
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130002"));
    EXPECT_TRUE(button("cmd_New")->isEnabled());

    // The other sale is taken back: the same invoice saves.
    db().exec(QStringLiteral("DELETE FROM Voucher WHERE VoucherID = ?"), {other});
    // The earlier refusal is dropped, so that an empty list shows the second save met no shortage.
    boxes.texts.clear();
    click("cmd_New");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
    // Still one, but a different one: the other sale is gone and this invoice has taken its place.
    EXPECT_EQ(voucherCount(), 1);
}

TEST_P(SaleInvoiceLifeCycleTest, EditingLeavesTheInvoicesOwnLinesOutOfTheStock)
{
    setting([](settings::AppSettings& s) { s.gCheckStockQTY = 2; });
    ScriptedMessages boxes;
    open();
    // Ten soaps are the whole stock, so after this save none are left for anyone else.
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("10")}});
    ASSERT_EQ(voucherCount(), 1) << boxes.lastText().toStdString();
    boxes.answer(true);
    click("cmd_Edit");
    // Brings the saved line back for entry, so that the same ten can be entered once more.
    takeBackRow(1);
    typeInto("txt_Qty", QStringLiteral("10"));
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    // Ten are accepted although the stored stock is 0, because the ten this invoice already holds
    // are not counted against it. The rows are the heading and that line.
    EXPECT_EQ(grid()->rows(), 2) << boxes.lastText().toStdString();
    // A second soap line would need stock this invoice does not leave.
    keyLine(QStringLiteral("7"), QStringLiteral("1"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("This Product has Been Already Entered..."));
    setting([](settings::AppSettings& s) { s.gAllowDuplicateInSystemVouchers = true; });
    boxes.clear();
    // The refused line is still in the entry boxes, so Enter alone tries it again, now with
    // duplicates allowed.
    focusOn("txt_Rate");
    key(Qt::Key_Return);
    // With the duplicate check out of the way the stock check is reached: the ten in the grid use
    // up all ten, and one more is too many.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("There is InSufficent Stock Qty For This Item [ Soap ] "));
    EXPECT_EQ(grid()->rows(), 2);
    // Empties the refused soap entry, so that only the line in the grid is left to update.
    click("cmd_ClearEntry");
    boxes.clear();
    click("cmd_New");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(m_screen->mode(), Screen::Browse);
}

TEST_P(SaleInvoiceLifeCycleTest, ActivationFocusesNewOnlyWhileBrowsing)
{
    ScriptedMessages boxes;
    QMdiArea area;
    area.resize(1400, 900);
    // Built by hand and not through open(), because this screen has to live inside a sub-window of
    // the area.
    m_screen = std::make_unique<Screen>(db(), trade::screenConfig(QStringLiteral("frm_SalesInvoice")));
    settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleInvoice"));
    // The area takes ownership of the screen through its sub-window, while m_screen holds it too.
    // Declared after the area, the guard runs before the area is destroyed and gives up the
    // pointer, so the screen is not deleted twice, even when an ASSERT returns early.
    const auto handBack = qScopeGuard([this] { (void)m_screen.release(); });
    QMdiSubWindow* invoice = area.addSubWindow(m_screen.get());
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();
    const auto switchAwayAndBack = [&] {
        area.setActiveSubWindow(other);
        // The wait runs the event loop, so that activation and any focus change queued behind it
        // are done before the next step.
        QTest::qWait(20);
        area.setActiveSubWindow(invoice);
        QTest::qWait(20);
    };
    area.setActiveSubWindow(invoice);
    QTest::qWait(20);
    switchAwayAndBack();
    EXPECT_EQ(focusedName(), QStringLiteral("cmd_New"));

    click("cmd_New");
    focusOn("txt_Qty");
    switchAwayAndBack();
    EXPECT_EQ(m_screen->mode(), Screen::Add);
    EXPECT_NE(focusedName(), QStringLiteral("cmd_New")) << "a stray key must not land on Save";

    // Closing while entering is refused.
    boxes.clear();
    // The close request goes through the sub-window, as from its title bar, and the screen inside
    // must be able to stop it.
    invoice->close();
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Current Entry Must be Save or Cancel ? "));
    EXPECT_TRUE(invoice->isVisible());
}

TEST_P(SaleInvoiceLifeCycleTest, TheEntryLineShowsOnlyWhileEntering)
{
    ScriptedMessages boxes;
    open();
    QWidget* line = child<QWidget>("FrameEntry");
    EXPECT_FALSE(line->isVisible());
    const QRect browsing = grid()->geometry();
    click("cmd_New");
    EXPECT_TRUE(line->isVisible());
    // Lets pending layout changes take effect; read at once, the grid could still report its
    // browsing geometry.
    QApplication::processEvents();
    const QRect entering = grid()->geometry();
    EXPECT_GT(entering.top(), browsing.top()) << "the grid makes room for the entry line";
    EXPECT_GT(browsing.height(), entering.height());
    // The one pixel is slack for a frame or rounding.
    EXPECT_LE(line->geometry().top(), browsing.top() + 1) << "browsing, the grid covers the entry line's place";
    boxes.answer(true);
    click("cmd_Close");
    EXPECT_FALSE(line->isVisible());
}

TEST_P(SaleInvoiceLifeCycleTest, TheBanknoteWorksOutTheChangeInEveryMode)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"),
                    {{QStringLiteral("8"), QStringLiteral("4")}, {QStringLiteral("7"), QStringLiteral("1")}});
    // Four oils at 100 and one soap at 50.
    ASSERT_EQ(text("txt_NetAmount"), QStringLiteral("450"));
    const struct {
        const char* typed;
        const char* change;
    } cases[] = {{"500", "50"}, {"400", "-50"}, {"", "0"}, {".", "0"}, {"460.5", "10.5"}};
    // The change is the note less the net: 500 - 450 = 50, and 400 gives -50. Text that holds no
    // number counts as no banknote, so an empty box or a lone point shows 0 and not -450.
    for (const auto& c : cases) {
        typeInto("txt_Currency", QString::fromLatin1(c.typed));
        if (c.typed[0] == '\0')
            key(Qt::Key_Backspace);
        EXPECT_EQ(label("lbl_Currency"), QString::fromLatin1(c.change)) << "browsing, " << c.typed;
    }
    click("cmd_New");
    // A new entry starts with neither the old net nor the old banknote in the sum.
    EXPECT_EQ(label("lbl_Currency"), QStringLiteral("0"));
    keyLine(QStringLiteral("7"), QStringLiteral("3"));
    typeInto("txt_Currency", QStringLiteral("200"));
    // Three soaps at 50 make 150, and 200 leaves 50.
    EXPECT_EQ(label("lbl_Currency"), QStringLiteral("50"));

    // What the typed boxes take: the Add/Less box a leading point, the
    // expense not; none a minus or a comma.
    const struct {
        const char* box;
        const char* keys;
        const char* shown;
    } keys[] = {{"txt_AddLess", ".5", ".5"}, {"txt_Expense", ".5", "5"}, {"txt_Expense", "-1,2", "12"},
                {"txt_InvDiscAmount", "1.2.", "1.2"}, {"txt_CashPaid", "$1 0", "10"}};
    // A key that is not taken is dropped and the rest go on: "-1,2" leaves 12, the second point of
    // "1.2." is lost, and "$1 0" leaves 10.
    for (const auto& k : keys) {
        typeInto(k.box, QString::fromLatin1(k.keys));
        EXPECT_EQ(text(k.box), QString::fromLatin1(k.shown)) << k.box << " " << k.keys;
    }
}

// A TEST_P suite runs only once it is instantiated with its parameters, so without this line none
// of the tests above would run.
ORVEX_DB_TEST(SaleInvoiceLifeCycleTest);

} // namespace
} // namespace orvex::test
