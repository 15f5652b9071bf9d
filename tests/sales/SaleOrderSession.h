#pragma once

#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "platform/db/ProcessConnection.h"
#include "sales/SaleOrderScreen.h"
#include "sales/SalesScreens.h"

namespace orvex::test {

// The sale order screen on a seeded shop: a customer with a licence, a
// salesman, soap (code 7, 50 a piece) and oil (code 8, 100). The helpers work
// the screen from the keyboard, as the order clerk does.
class SaleOrderSession : public TradeSession {
protected:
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
        addSoapAndOil(50);
        m_menu = std::make_unique<MenuHost>(db(), &sales::registerSalesScreens);
    }

    void TearDown() override
    {
        // The screen belongs to the main window's work area.
        (void)m_screen.release();
        m_menu.reset();
        TradeSession::TearDown();
    }

    // F8 on the main window, as the order clerk opens the screen.
    void open() { m_menu->openInto(m_screen, QStringLiteral("mnuSaleOrder")); }
    // Ctrl+F4 leaves the screen as its close box does.
    void leave()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        (void)m_screen.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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


    std::unique_ptr<MenuHost> m_menu;
};

} // namespace orvex::test
