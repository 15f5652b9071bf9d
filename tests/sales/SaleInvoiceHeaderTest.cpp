#include "SaleInvoiceSession.h"

#include <QLocale>

namespace orvex::test {
namespace {

// The header of the standard sale invoice: the party by number or by title
// with its balance and licence, the focus after the party, the previous
// balance as shown and as stored, and the choosers refilled for each entry.
class SaleInvoiceHeaderTest : public SaleInvoiceSession {
protected:
    void SetUp() override
    {
        SaleInvoiceSession::SetUp();
        if (IsSkipped())
            return;
        addNamedAccount(130003, QStringLiteral("Babar Store"), 130000);
        db().exec(QStringLiteral("UPDATE Accounts SET LiscNo = 'L-55', LiscDate = ? WHERE AccountNo = 130003"),
                  {QDate(2031, 3, 9)});
        setOpening(130003, sessionId(), 250);
    }

    static QString babarLicence() { return QStringLiteral("L-55, 09-Mar-2031"); }
};

TEST_P(SaleInvoiceHeaderTest, ThePartyNumberChoosesThePartyAndShowsItsBalanceAndLicence)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    click("cmd_New");
    ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));

    const struct {
        const char* typed;
        qint64 party;       // 0: none chosen
        const char* balance;
        bool licence;
    } cases[] = {
        {"130003", 130003, "250", true},
        {"13000", 0, "0", false},          // no such account
        {"110001", 0, "0", false},         // an account, but no party
        {"130002.6", 130003, "250", true}, // a fraction goes to the nearest account
        {"130002.5", 130002, "0", false},  // a half to the even one
        {"", 0, "", false},                // nothing typed: nothing shown
    };
    for (const auto& c : cases) {
        typeInto("txt_AccountNo", QString::fromLatin1(c.typed));
        if (c.typed[0] == '\0')
            key(Qt::Key_Backspace);
        EXPECT_EQ(text("txt_AccountNo"), QString::fromLatin1(c.typed)) << "the box keeps what was typed";
        EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), c.party) << c.typed;
        EXPECT_EQ(label("lbl_Balance"), QString::fromLatin1(c.balance)) << c.typed;
        EXPECT_EQ(label("lbl_Lisc"), c.licence ? babarLicence() : QString()) << c.typed;
    }

    // Enter: on to the booked-by chooser with a party, else to the party chooser.
    typeInto("txt_AccountNo", QStringLiteral("1300"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Account"));
    typeInto("txt_AccountNo", QStringLiteral("130003"));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));

    // F1 lists every detail account; the same focus rule follows the choice.
    focusOn("txt_AccountNo");
    lists.pick(QStringLiteral("AccountNo"), 130002);
    key(Qt::Key_F1);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130002"));
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));
    focusOn("txt_AccountNo");
    lists.pick(QStringLiteral("AccountNo"), 110001);
    key(Qt::Key_F1);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("110001"));
    EXPECT_FALSE(chooser("dbc_Account")->hasChoice());
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
    EXPECT_EQ(focusedName(), QStringLiteral("dbc_Account"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

TEST_P(SaleInvoiceHeaderTest, ThePartyChooserFollowsTheTitle)
{
    ScriptedMessages boxes;
    ScriptedSearchList lists;
    open();
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130003"));
    ASSERT_EQ(label("lbl_Balance"), QStringLiteral("250"));

    // A title that names no party empties the number and both labels.
    focusOn("dbc_Account");
    chooser("dbc_Account")->lineEdit()->selectAll();
    typeHere(QStringLiteral("Zz"));
    EXPECT_EQ(text("txt_AccountNo"), QString());
    EXPECT_EQ(label("lbl_Balance"), QString());
    EXPECT_EQ(label("lbl_Lisc"), QString());
    // Enter with no party opens the party list, under the customers and suppliers.
    lists.pick(QStringLiteral("AccountNo"), 130003);
    key(Qt::Key_Return);
    ASSERT_EQ(lists.shownCount(), 1);
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130003);
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130003"));
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("250"));
    EXPECT_EQ(label("lbl_Lisc"), babarLicence());
    // With a party chosen, Enter opens nothing and moves on.
    focusOn("dbc_Account");
    key(Qt::Key_Return);
    EXPECT_EQ(lists.shownCount(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("txt_Remarks"));

    // Left with a text that names nothing, the chooser empties.
    focusOn("dbc_Account");
    chooser("dbc_Account")->lineEdit()->selectAll();
    typeHere(QStringLiteral("Xyz"));
    focusOn("txt_Remarks");
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QString());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

TEST_P(SaleInvoiceHeaderTest, ThePreviousBalanceIsThePartysOwnAsShownAndAsStored)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130003"), {{QStringLiteral("7"), QStringLiteral("2")}});
    keySavedInvoice(QStringLiteral("130003"), {{QStringLiteral("8"), QStringLiteral("1")}});
    ASSERT_EQ(voucherCount(), 2) << boxes.lastText().toStdString();
    const auto stored = [this](qint64 id) {
        return db().scalar(QStringLiteral("SELECT PrvBalance FROM Voucher WHERE VoucherID = ?"), {id}).toDouble();
    };
    const qint64 second = m_screen->shownId();
    EXPECT_EQ(stored(second), 350) << "the opening 250 and the first invoice's 100";
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("350"));
    EXPECT_EQ(label("lbl_Lisc"), babarLicence());

    // Browsing shows what was stored; editing, the balance without this document.
    click("cmd_First");
    const qint64 first = m_screen->shownId();
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("250"));
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("350"));
    EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("100")) << "the stored figures stay";
    click("cmd_New");
    ASSERT_EQ(m_screen->mode(), Screen::Browse) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(first), 350);

    // The cash-sale preset shows and stores the cash customer's own balance,
    // never the one of the document shown before; its cash is the net.
    setting([](settings::AppSettings& s) { s.gShowParty = 1; });
    click("cmd_Last");
    ASSERT_EQ(label("lbl_Balance"), QStringLiteral("350"));
    click("cmd_New");
    EXPECT_EQ(text("txt_AccountNo"), QStringLiteral("130001"));
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130001);
    EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
    EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    keyLine(QStringLiteral("7"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("50"));
    EXPECT_TRUE(box("txt_CashPaid")->isReadOnly());
    keyLine(QStringLiteral("8"), QStringLiteral("1"));
    EXPECT_EQ(text("txt_CashPaid"), QStringLiteral("150")) << "the cash follows the net";
    click("cmd_New");
    ASSERT_EQ(voucherCount(), 3) << boxes.lastText().toStdString();
    const qint64 cashSale = m_screen->shownId();
    EXPECT_EQ(stored(cashSale), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cash FROM Voucher WHERE VoucherID = ?"), {cashSale}).toDouble(), 150);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE VoucherID = ? AND Remarks LIKE "
                                         "'%Cash Received'"),
                          {cashSale})
                  .toInt(),
              0)
        << "no cash pair for the cash customer";
}

TEST_P(SaleInvoiceHeaderTest, NewAndEditListWhatWasAddedSinceTheScreenOpened)
{
    ScriptedMessages boxes;
    open();
    keySavedInvoice(QStringLiteral("130002"), {{QStringLiteral("7"), QStringLiteral("1")}});
    addNamedAccount(130004, QStringLiteral("Chand Mart"), 130000);
    addNamedAccount(240002, QStringLiteral("Akram"), 240000);
    addNamedAccount(250002, QStringLiteral("Swift Goods"), 250000);
    const qint64 tea = addItem(11, QStringLiteral("Tea"), 30, 20);
    buy(tea, 5);

    const auto listed = [this](const char* name, qint64 value) {
        ui::DataCombo* c = chooser(name);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toLongLong() == value)
                return true;
        return false;
    };
    EXPECT_FALSE(listed("dbc_Account", 130004));
    boxes.answer(true);
    click("cmd_Edit");
    ASSERT_EQ(m_screen->mode(), Screen::Edit);
    for (const auto& [name, value] : {std::pair{"dbc_Account", qint64(130004)}, std::pair{"dbc_BookedBy", qint64(240002)},
                                      std::pair{"dbc_DeliveredBy", qint64(240002)}, std::pair{"dbc_Trans", qint64(250002)},
                                      std::pair{"dbc_Item", tea}})
        EXPECT_TRUE(listed(name, value)) << name;
    EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002) << "the document's party stays chosen";
    EXPECT_EQ(chooser("dbc_BookedBy")->boundValue().toLongLong(), 240001);

    boxes.answer(true);
    click("cmd_Close");
    db().exec(QStringLiteral("UPDATE Accounts SET AccountTitle = 'Chand Super Mart' WHERE AccountNo = 130004"));
    click("cmd_New");
    typeInto("txt_AccountNo", QStringLiteral("130004"));
    EXPECT_EQ(chooser("dbc_Account")->currentText(), QStringLiteral("Chand Super Mart"));
    keyLine(QStringLiteral("11"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Tea"));
}

ORVEX_DB_TEST(SaleInvoiceHeaderTest);

} // namespace
} // namespace orvex::test
