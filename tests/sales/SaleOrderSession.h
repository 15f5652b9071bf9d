#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "sales/SaleOrderScreen.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace orvex::test {

// The sale order screen on a seeded shop: a customer with a licence, a
// salesman, soap (code 7, 50 a piece) and oil (code 8, 100). The helpers work
// the screen from the keyboard, as the order clerk does.
class SaleOrderSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;

    SaleOrderSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleOrderConfig();
        signInAsAdministrator(db());
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        db().exec(QStringLiteral("UPDATE Accounts SET LiscNo = 'L-9', LiscDate = ?, Remarks = 'Mall Road',"
                                 " CellNo = '0300-1', Phone = '042-7' WHERE AccountNo = 130002"),
                  {QDate(2030, 1, 31)});
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        m_soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
    }

    void TearDown() override
    {
        m_screen.reset();
        TradeTest::TearDown();
    }

    void open()
    {
        m_screen = std::make_unique<Screen>(db(), trade::screenConfig(QStringLiteral("frm_SalesOrder")));
        settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleOrder"));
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
    // An access key: a button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        QTest::qWait(150);
    }
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }

    // One line from the code box: the code, Enter to the quantity, the
    // quantity, Enter to the rate, the rate when one is given (else the
    // item's), Enter adds it.
    void keyLine(const QString& code, const QString& qty, const QString& rate = {})
    {
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        typeHere(qty);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        if (!rate.isEmpty())
            typeHere(rate);
        key(Qt::Key_Return);
    }

    // New, the party by number, the first salesman kept, the lines, Save.
    void keySavedOrder(const std::vector<std::pair<QString, QString>>& lines)
    {
        focusNew();
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QStringLiteral("130002"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);   // the salesman stays
        key(Qt::Key_Return);   // the remarks stay
        for (const auto& [code, qty] : lines)
            keyLine(code, qty);
        alt('s');
        ASSERT_EQ(m_screen->mode(), Screen::Browse);
    }

    void focusNew() { button("cmd_New")->setFocus(Qt::TabFocusReason); }

    qint64 count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
