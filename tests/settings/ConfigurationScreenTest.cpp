/*
 * Drives the application configuration form on the stored AppConfig row. Tests reach the widgets
 * by name through ScreenDriver, change them, press Apply or OK, and then compare the row and the
 * shared AppSettings with what was entered. Apply is enabled only while something differs from the
 * stored values; it saves and stays open, while OK saves and closes. Values are checked before any
 * is written, so a refused one leaves the form open with its edits pending. The backup password is
 * set on the same form but kept as a hash.
 */
#include "DbTest.h"
#include "ScreenDriver.h"
#include "SignedInAdministrator.h"
#include "ScriptedMessages.h"

#include "settings/AppSettings.h"
#include "settings/BackupPassword.h"
#include "settings/ConfigRules.h"
#include "settings/frm_ApplicationConfiguration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace orvex::test {
namespace {

using settings::frm_ApplicationConfiguration;

class ConfigurationScreenTest : public DbTest, protected ScreenDriver {
protected:
    // The driver gets a function and not a pointer, because m_screen is built after the base
    // classes and replaced by each open(). The function looks up the current screen whenever it is
    // called, so it must not be called during construction.
    ConfigurationScreenTest() : ScreenDriver([this] { return m_screen.get(); }) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // The settings state is shared by all tests in the process. Starting from the defaults
        // keeps values saved by an earlier test out of the checks on appSettings().
        settings::setAppSettings(settings::AppSettings{});
        signInAdministrator(db());
    }
    void TearDown() override
    {
        // The screen goes first, while the login and the database it was opened with are still
        // there.
        m_screen.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    void open()
    {
        // When a screen is already open, the new one is built before the assignment destroys the
        // old one.
        m_screen = std::make_unique<frm_ApplicationConfiguration>(db());
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    QComboBox* list(const char* name) const { return child<QComboBox>(name); }
    bool applyEnabled() const { return button("cmd_Apply")->isEnabled(); }

    // Reads the row again on every call, so the answer is what the database holds now and not what
    // the form shows.
    QVariant stored(const char* column)
    {
        return settings::readConfigRow(db()).values.value(QString::fromLatin1(column));
    }

    ScriptedMessages m_boxes;
    std::unique_ptr<frm_ApplicationConfiguration> m_screen;
};

TEST_P(ConfigurationScreenTest, OpensOnTheStoredRowWithApplyDisabled)
{
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Application Configuration"));
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(child<QTabWidget>("SSTab1")->tabText(1), QStringLiteral("Accounts Configuration"));
    EXPECT_FALSE(applyEnabled());
    EXPECT_EQ(box("txt_Decimal")->text(), QStringLiteral("2"));
    EXPECT_EQ(memo("txt_SMSHeader")->text(), QStringLiteral("Alert!"));
    EXPECT_EQ(list("Cbo_OpeningPrintStyle")->currentText(), QStringLiteral("Style-1"));
    EXPECT_EQ(list("Cbo_DefaultAcLedgerReportStyle")->currentText(), QStringLiteral("Ledger A"));
    EXPECT_EQ(list("Cbo_NextVNo")->currentText(), QStringLiteral("Yearly"));
    EXPECT_EQ(box("txt_SaleAccount")->text(), QStringLiteral("310001"));
    EXPECT_EQ(box("txt_SaleAccountTitle")->text(), QStringLiteral("Sales"));
    // The pattern matches names such as txt_SaleAccountTitle, so the count fixes how many account
    // title boxes the form has.
    EXPECT_EQ(m_screen->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^txt_.*AccountTitle$"))).size(),
              17);
    EXPECT_EQ(list("Cbo_DefaultSalePrintStyle")->count(), 7);

    // OK without a change writes nothing and closes.
    auto other = openSecondConnection();
    // Changed after the form had read 2. If OK wrote back every box, the 4 would be overwritten;
    // it must still be there after closing.
    other->exec(QStringLiteral("UPDATE AppConfig SET Decimal = 4"));
    button("cmd_Ok")->click();
    EXPECT_FALSE(m_screen->isVisible());
    EXPECT_EQ(stored("Decimal").toInt(), 4);
}

TEST_P(ConfigurationScreenTest, EmptyingOneBoxKeepsTheOtherPendingEdits)
{
    // The warranty needs a stored text first, otherwise emptying its box would be no change at
    // all.
    db().exec(QStringLiteral("UPDATE AppConfig SET Warranty = ?"), {QStringLiteral("ایک سال")});
    open();
    list("Cbo_DefaultSalePrintStyle")->setCurrentIndex(5);   // "Warranty Print B"
    // This list is stored as its index in text form, "1", whereas the sale print style above is
    // stored as the number 5.
    list("Cbo_DefaultAcLedgerReportStyle")->setCurrentIndex(1);
    child<QCheckBox>("Chk_AutoPrintSales")->setChecked(true);
    box("txt_SaleAccount")->setText(QStringLiteral("420001"));
    // The title follows the typed number at once, before anything is saved.
    EXPECT_EQ(box("txt_SaleAccountTitle")->text(), QStringLiteral("Sale Discount"));
    memo("txt_Warranty")->clear();
    EXPECT_TRUE(applyEnabled());

    button("cmd_Ok")->click();
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.lastText().toStdString();
    EXPECT_FALSE(m_screen->isVisible());
    EXPECT_EQ(stored("DefaultSalePrintStyle").toInt(), 5);
    EXPECT_EQ(stored("DefaultAcLedgerReportStyle").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored("AutoPrintSales").toInt(), 1);
    EXPECT_EQ(stored("SaleAccount").toLongLong(), 420001);
    // An emptied box is stored as NULL, and the other edits of the same save are still written.
    EXPECT_TRUE(stored("Warranty").isNull());
    // The settings state takes every change, the emptied warranty too.
    const settings::AppSettings& s = settings::appSettings();
    EXPECT_EQ(s.gDefaultSalePrintStyle, 5);
    EXPECT_EQ(s.gDefaultAcLedgerReportStyle, QStringLiteral("1"));
    EXPECT_TRUE(s.gAutoPrintSales);
    EXPECT_EQ(s.gSaleAccount, 420001);
    EXPECT_TRUE(s.gWarranty.isEmpty());
}

TEST_P(ConfigurationScreenTest, ApplyStaysOpenAndOnlyWritesWhatChanged)
{
    open();
    // The blanks at both ends are cut on saving, and the box then shows the stored form. Without
    // that it would differ from the row, and Apply would stay enabled.
    memo("txt_SMSFooter")->setText(QStringLiteral("  Thank you  "));
    // Another workstation changes a field this screen leaves alone.
    auto other = openSecondConnection();
    other->exec(QStringLiteral("UPDATE AppConfig SET AddLess = 25"));
    button("cmd_Apply")->click();
    EXPECT_TRUE(m_screen->isVisible());
    EXPECT_FALSE(applyEnabled());
    EXPECT_EQ(memo("txt_SMSFooter")->text(), QStringLiteral("Thank you"));
    EXPECT_EQ(stored("SMSFooter").toString(), QStringLiteral("Thank you"));
    EXPECT_EQ(stored("AddLess").toInt(), 25);
    // The form reads the row again after Apply, so it now shows the 25 written by the other
    // connection, although nobody typed it here.
    EXPECT_EQ(box("txt_AddLess")->text(), QStringLiteral("25"));
    EXPECT_EQ(settings::appSettings().gSMSFooter, QStringLiteral("Thank you"));

    // Typing a value back to what is stored leaves nothing to apply.
    box("txt_Decimal")->setText(QStringLiteral("3"));
    EXPECT_TRUE(applyEnabled());
    // Apply depends on a comparison with the stored value, not on whether a box was ever touched:
    // going from 2 to 3 and back to 2 disables it again.
    box("txt_Decimal")->setText(QStringLiteral("2"));
    EXPECT_FALSE(applyEnabled());
}

TEST_P(ConfigurationScreenTest, InvalidValuesAreRefusedAndNothingIsWritten)
{
    const struct {
        const char* box;
        const char* text;
        const char* message;
        int tab;
    } cases[] = {
        {"txt_Decimal", "7", "Decimal places must be a whole number from 0 to 6.", 0},
        {"txt_Decimal", "2.5", "Decimal places must be a whole number from 0 to 6.", 0},
        {"txt_CGSAccount", "999999", "There is no account No. 999999 for \"Cost of Goods A/c\".", 1},
    };
    for (const auto& c : cases) {
        m_boxes.clear();
        // Each case gets a new screen, so the refused text of the case before is gone and the form
        // starts on its first tab again.
        open();
        // A valid change goes along with the bad value. It must stay unwritten, which shows that a
        // save takes either all changes or none.
        memo("txt_SMSFooter")->setText(QStringLiteral("pending"));
        box(c.box)->setText(QString::fromLatin1(c.text));
        button("cmd_Ok")->click();
        EXPECT_EQ(m_boxes.lastText(), QString::fromLatin1(c.message));
        EXPECT_TRUE(m_screen->isVisible());
        // The form turns to the tab that holds the refused box: the account number moves it from
        // tab 0 to tab 1, the decimal places leave it on 0.
        EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), c.tab);
        EXPECT_TRUE(applyEnabled());
        EXPECT_TRUE(stored("SMSFooter").isNull());
    }
    EXPECT_EQ(stored("Decimal").toInt(), 2);
    EXPECT_EQ(stored("CGSAccount").toLongLong(), 410002);
}

// The SMS texts and the warranty are boxes of several lines: Ctrl+Enter puts a
// line break in, which is stored and shown again; Enter moves on and puts
// none in. The warranty is typed through the Urdu keyboard.
TEST_P(ConfigurationScreenTest, SmsTextsAndWarrantyKeepTheirLines)
{
    open();
    ui::MultiLineEdit* header = memo("txt_SMSHeader");
    type(header, QStringLiteral("Alert!\nCorner Shop"));
    QTest::keyClick(header, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), header) << "Enter moves on";
    EXPECT_EQ(header->text(), QStringLiteral("Alert!\nCorner Shop"));

    ui::MultiLineEdit* warranty = memo("txt_Warranty");
    warranty->setFocus();
    QTest::keyClicks(warranty, QStringLiteral("sal"));
    QTest::keyClick(warranty, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(warranty, QStringLiteral("b"));
    const QString urdu = QStringLiteral("\u0633\u0627\u0644\n\u0628");
    EXPECT_EQ(warranty->text(), urdu);
    EXPECT_TRUE(applyEnabled());

    button("cmd_Apply")->click();
    ASSERT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.lastText().toStdString();
    EXPECT_EQ(stored("SMSHeader").toString(), QStringLiteral("Alert!\nCorner Shop"));
    EXPECT_EQ(stored("Warranty").toString(), urdu);
    EXPECT_EQ(settings::appSettings().gSMSHeader, QStringLiteral("Alert!\nCorner Shop"));
    EXPECT_FALSE(applyEnabled()) << "the stored lines read back as they were typed";

    // Destroying the screen makes sure that the texts checked next were read from the row.
    m_screen.reset();
    open();
    EXPECT_EQ(memo("txt_SMSHeader")->text(), QStringLiteral("Alert!\nCorner Shop"));
    EXPECT_EQ(memo("txt_Warranty")->text(), urdu);
}

TEST_P(ConfigurationScreenTest, NumberBoxesTakeDigitsAndOneDecimalPoint)
{
    open();
    QLineEdit* addLess = box("txt_AddLess");
    addLess->setFocus();
    addLess->clear();
    // The first point has no digit before it and is dropped, like the signs, the comma, the dollar
    // and the blank. Then 12.5 is taken, the second point is refused and the 3 follows, which
    // gives 12.53.
    QTest::keyClicks(addLess, QStringLiteral(".-+,$ 12.5.3"));
    EXPECT_EQ(addLess->text(), QStringLiteral("12.53"));
    // The style lists change only by choosing an entry.
    QComboBox* styles = list("Cbo_DefaultCashBookReportStyle");
    styles->setFocus();
    QTest::keyClicks(styles, QStringLiteral("xyz"));
    EXPECT_EQ(styles->currentText(), QStringLiteral("Style A"));
}

TEST_P(ConfigurationScreenTest, WithoutARowTheFirstSaveAddsIt)
{
    db().exec(QStringLiteral("DELETE FROM AppConfig"));
    open();
    // The blank form shown without a row does not count as a change, so there is nothing to apply
    // yet.
    EXPECT_FALSE(applyEnabled());
    EXPECT_EQ(list("Cbo_DefaultSaleVoucher")->currentIndex(), -1);
    EXPECT_TRUE(box("txt_Decimal")->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>("Chk_HidePrvsBalance")->isChecked());
    list("Cbo_NextVNo")->setCurrentIndex(1);
    button("cmd_Ok")->click();
    EXPECT_FALSE(m_screen->isVisible());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM AppConfig")).toInt(), 1);
    EXPECT_EQ(stored("NextVNo").toInt(), 1);
    // The new row is filled from every box, not only the changed one. A list without a choice
    // gives -1, or "-1" where the index is kept as text, and an empty text where the entry itself
    // is kept. The empty decimal box gives 0, while an empty warranty and cash account give NULL.
    EXPECT_EQ(stored("DefaultSaleVoucher").toInt(), -1);
    EXPECT_EQ(stored("DefaultAcLedgerReportStyle").toString(), QStringLiteral("-1"));
    EXPECT_EQ(stored("DefaultBalanceSheetReportStyle").toString(), QString());
    EXPECT_DOUBLE_EQ(stored("Decimal").toDouble(), 0);
    EXPECT_TRUE(stored("Warranty").isNull());
    EXPECT_TRUE(stored("Cash").isNull());
    EXPECT_EQ(settings::appSettings().gNextVNo, 1);
}

TEST_P(ConfigurationScreenTest, TheBackupPasswordIsSetConfirmedAndRemoved)
{
    EXPECT_FALSE(settings::hasBackupPassword(db()));
    open();
    box("txt_BackupPassword")->setText(QStringLiteral("open sesame"));
    // Differs from the password in one letter, n for m. Typing a password is enough to enable
    // Apply, but the mismatch is refused and no password is stored.
    box("txt_ConfirmBackupPassword")->setText(QStringLiteral("open sesane"));
    EXPECT_TRUE(applyEnabled());
    button("cmd_Apply")->click();
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("The backup password and its confirmation differ."));
    EXPECT_FALSE(settings::hasBackupPassword(db()));

    box("txt_ConfirmBackupPassword")->setText(QStringLiteral("open sesame"));
    button("cmd_Apply")->click();
    EXPECT_TRUE(settings::backupPasswordMatches(db(), QStringLiteral("open sesame")));
    // The whole password has to match; its beginning is not enough.
    EXPECT_FALSE(settings::backupPasswordMatches(db(), QStringLiteral("open")));
    // Only a hash is kept.
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT BackupPasswordHash FROM AppConfig")).toString().contains(
        QLatin1String("sesame")));
    // Both boxes count as unchanged once they are empty, so Apply is disabled again and a later
    // save leaves the password alone.
    EXPECT_TRUE(box("txt_BackupPassword")->text().isEmpty());
    EXPECT_FALSE(applyEnabled());

    // Because empty password boxes mean no change, removing the password needs this separate check
    // box.
    child<QCheckBox>("Chk_RemoveBackupPassword")->setChecked(true);
    button("cmd_Ok")->click();
    EXPECT_FALSE(settings::hasBackupPassword(db()));
    EXPECT_TRUE(settings::backupPasswordMatches(db(), QString()));
}

ORVEX_DB_TEST(ConfigurationScreenTest);

} // namespace
} // namespace orvex::test
