#pragma once

#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "accounts/Balances.h"
#include "purchases/PurchaseScreens.h"
#include "trade/TradePrinting.h"

#include <array>

namespace orvex::test {

// A shop buying from a supplier, Khan Traders (230002, in the Saddar area,
// on Mall Road): soap (code 7), oil (code 8) and milk (code 9), bought at
// 40, 80 and 1000 a unit. The helpers work a purchase screen from the
// keyboard, as the storekeeper does.
class PurchaseSession : public TradeSession {
protected:
    static constexpr qint64 Supplier = 230002;

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        purchases::registerPurchaseConfigs();
        trade::registerTradePrinting();
        signInAsAdministrator(db());
        addSupplierInSaddar(Supplier);
        addSoapAndOil(60);
        m_milk = addItem(9, QStringLiteral("Milk"), 1200, 1000);
    }

    void open(const QString& name) { openScreen(name); }

    double itemColumn(qint64 item, const char* column)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM Items WHERE ItemID = ?").arg(QLatin1String(column)), {item})
            .toDouble();
    }

    // The supplier's balance over the whole session, as the screens show it.
    double supplierBalance()
    {
        const settings::AppSettings& s = settings::appSettings();
        return accounts::accountBalance(db(), Supplier, s.gWorkDate, s.gSessionID, true, 0).value_or(0);
    }

    // Debits less credits of the document's lines, in ten-thousandths.
    qint64 imbalanceOf(qint64 voucherId) { return drLessCr(voucherId); }

    // One line from the code box: the code, Enter to the batch, Enter to the
    // quantity, the quantity, Enter on to the rate (past the bonus, or the
    // fat and net quantity, which `fat` fills), the rate over the preset one,
    // and Enter in the rate adds it.
    void keyLine(const QString& code, const QString& qty, const QString& rate, const QString& fat = {})
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        retype(qty);
        key(Qt::Key_Return);
        if (m_screen->config().entry.fatBoxes) {
            ASSERT_EQ(focusedName(), QStringLiteral("txt_FAT"));
            typeHere(fat);
        }
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        retype(rate);
        key(Qt::Key_Return);
    }

    // A purchase invoice saved straight through the store of the screen's configuration.
    qint64 storeInvoice(const QString& screen, std::vector<trade::TradeLine> lines, trade::TypedTotals typed = {},
                        qint64 party = Supplier)
    {
        trade::DocumentValue d;
        d.header.date = today();
        d.header.party = party;
        d.lines = std::move(lines);
        return storeThrough(screen, std::move(d), typed);
    }

    trade::TradeLine line(qint64 item, const QString& title, double qty, double rate, double tax = 0,
                          double disc = 0) const
    {
        return tradeLine(trade::LineModel::Standard13, item,
                         QString::number(item == m_soap ? 7 : item == m_oil ? 8 : 9), title, QStringLiteral("."), qty,
                         rate, tax, disc);
    }

    qint64 m_milk = 0;
};

} // namespace orvex::test
