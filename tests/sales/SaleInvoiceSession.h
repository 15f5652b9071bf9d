#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "sales/SaleInvoiceScreens.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

namespace orvex::test {

// The standard sale invoice on a seeded shop: a customer, a salesman, a
// transporter, soap (code 7, 50 a piece) and oil (code 8, 100), ten of each
// in stock. The helpers work the screen from the keyboard, as a counter
// clerk does.
class SaleInvoiceSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;

    SaleInvoiceSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        signInAsAdministrator(db());
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        addNamedAccount(250001, QStringLiteral("Fast Cargo"), 250000);
        m_soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
        buy(m_soap, 10);
        buy(m_oil, 10);
    }

    void TearDown() override
    {
        m_screen.reset();
        TradeTest::TearDown();
    }

    // Changes the settings the screen reads.
    void setting(const std::function<void(settings::AppSettings&)>& change)
    {
        settings::AppSettings s = settings::appSettings();
        change(s);
        settings::setAppSettings(s);
    }

    void open()
    {
        m_screen = std::make_unique<Screen>(db(), trade::screenConfig(QStringLiteral("frm_SalesInvoice")));
        settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleInvoice"));
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    // The named control that holds the focus (a chooser for its inner text box).
    QString focusedName() const
    {
        for (QWidget* w = focused(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return {};
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), k, modifiers); }
    void typeHere(const QString& text) { QTest::keyClicks(focused(), text); }
    // Puts the focus on a control and types over its text.
    void typeInto(const char* name, const QString& text) { type(box(name), text); }
    void focusOn(const char* name) { child<QWidget>(name)->setFocus(Qt::TabFocusReason); }
    // An access key: a button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        QTest::qWait(150);
    }
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    qint64 voucherCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SI-%'")).toLongLong();
    }
    // A grid row's text in the column (rows from 1).
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }
    // Double-clicks a grid row on its title, as the clerk does to take it back.
    void doubleClickRow(int row)
    {
        QTableWidgetItem* item = grid()->item(row - 1, 2);
        ASSERT_NE(item, nullptr);
        // As the window system delivers it: press, release, double-click, release.
        QWidget* view = grid()->viewport();
        const QPoint at = grid()->visualItemRect(item).center();
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, then Enter in the rate adds it.
    void keyLine(const QString& code, const QString& qty)
    {
        focusOn("txt_ItemCode");
        typeHere(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        box("txt_Qty")->selectAll();
        typeHere(qty);
        focusOn("txt_Rate");
        key(Qt::Key_Return);
    }

    // A whole invoice: New, the party by number, the lines (code, quantity),
    // Save. The clerk's first salesman stays booked.
    void keySavedInvoice(const QString& party, const std::vector<std::pair<QString, QString>>& lines)
    {
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        typeInto("txt_AccountNo", party);
        for (const auto& [code, qty] : lines)
            keyLine(code, qty);
        click("cmd_New");
    }

    // Keys the standard invoice of these tests from New to the totals.
    void keyInvoice(ScriptedSearchList& lists)
    {
        ASSERT_EQ(focusedName(), QStringLiteral("cmd_New"));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QStringLiteral("130002"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_BookedBy"));
        EXPECT_EQ(chooser("dbc_Account")->boundValue().toLongLong(), 130002);
        EXPECT_EQ(label("lbl_Balance"), QStringLiteral("0"));
        key(Qt::Key_Return);   // the first salesman stays booked
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_DeliveredBy"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BillNo"));
        typeHere(QStringLiteral("B7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("dbc_Trans"));
        lists.pick(QStringLiteral("AccountNo"), 250001);
        key(Qt::Key_F1);
        EXPECT_EQ(chooser("dbc_Trans")->boundValue().toLongLong(), 250001);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Soap by its code: batch, quantity, bonus, the preset rate; Enter in the rate adds.
        typeHere(QStringLiteral("7"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        typeHere(QStringLiteral("2"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        EXPECT_EQ(text("txt_Rate"), QStringLiteral("50"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 2);
        EXPECT_EQ(grid()->textMatrix(1, 12), QStringLiteral("100"));
        EXPECT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));

        // Oil from the code list, with tax and discount percentages.
        lists.pick(QStringLiteral("Code"), 8);
        key(Qt::Key_F1);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("3"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_STaxPercent"));
        typeHere(QStringLiteral("10"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_DiscPercent"));
        typeHere(QStringLiteral("5"));
        EXPECT_EQ(text("txt_LineTotal"), QStringLiteral("315"));
        key(Qt::Key_Return);
        ASSERT_EQ(grid()->rows(), 3);

        // The invoice discount by its access key, then the cash.
        alt('i');
        EXPECT_EQ(focusedName(), QStringLiteral("txt_InvDiscAmount"));
        typeHere(QStringLiteral("15"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_CashPaid"));
        typeHere(QStringLiteral("100"));
        EXPECT_EQ(text("txt_TotalAmount"), QStringLiteral("400"));
        EXPECT_EQ(text("txt_STaxAmount"), QStringLiteral("30"));
        EXPECT_EQ(text("txt_GrossAmount"), QStringLiteral("430"));
        EXPECT_EQ(text("txt_ItemDiscount"), QStringLiteral("15"));
        EXPECT_EQ(text("txt_NetAmount"), QStringLiteral("400"));
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
