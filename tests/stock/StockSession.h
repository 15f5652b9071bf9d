#pragma once

#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "TradeSession.h"

#include "catalogue/ItemQueries.h"
#include "stock/StockScreens.h"
#include "trade/TradePrinting.h"

namespace orvex::test {

// A shop's store room: goods come in on account of its supplier, Khan
// Traders (230002, in the Saddar area, on Mall Road), and go out to the shop
// floor, booked against Shop Use (410009). Soap (code 7) was bought twice,
// at 40 and at 50 a unit; oil (code 8) and milk (code 9) never were. The
// helpers work a stock voucher screen from the keyboard, as the storekeeper does.
class StockSession : public TradeSession {
protected:
    static constexpr qint64 Supplier = 230002;
    static constexpr qint64 ShopUse = 410009;
    static constexpr qint64 PurchaseAccount = 410001;
    static constexpr qint64 CgsAccount = 410002;

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        stock::registerStockConfigs();
        trade::registerTradePrinting();
        signInAsAdministrator(db());
        addSupplierInSaddar(Supplier);
        addNamedAccount(ShopUse, QStringLiteral("Shop Use"), 410000);
        addSoapAndOil(60);
        m_milk = addItem(9, QStringLiteral("Milk"), 1200, 1000);
        buy(m_soap, 10, 40);
        buy(m_soap, 5, 50);
    }

    void open(const QString& name) { openScreen(name); }

    // New from the keyboard: Enter on New, then from the date on to the
    // account, its number typed, the reference, and on to the code box.
    void keyNewVoucher(qint64 account, const QString& refNo = {})
    {
        ASSERT_TRUE(tabTo(QStringLiteral("cmd_New")));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        ASSERT_EQ(focusedName(), QStringLiteral("dtp_Date"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_AccountNo"));
        typeHere(QString::number(account));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Remarks"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_RefNo"));
        typeHere(refNo);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_ItemCode"));
    }

    // One line from the code box: the code, Enter to the batch (typed when
    // given), Enter to the quantity, the quantity, Enter to the rate, the
    // rate over the preset one (kept when empty), and Enter in the rate adds it.
    void keyLine(const QString& code, const QString& qty, const QString& rate, const QString& batch = {})
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        if (!batch.isEmpty())
            retype(batch);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        retype(qty);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        if (!rate.isEmpty())
            retype(rate);
        key(Qt::Key_Return);
    }

    // The item's stock in the current session, as the stock queries count it.
    double stockOf(qint64 item)
    {
        const settings::AppSettings& s = settings::appSettings();
        return catalogue::stockBalance(db(), catalogue::stockSettingsOf(s), s.gSessionID, item, today(), true);
    }

    // Debits less credits of the document's lines, in ten-thousandths.
    qint64 imbalanceOf(qint64 voucherId) { return drLessCr(voucherId); }

    trade::TradeLine line(qint64 item, const QString& title, double qty, double rate,
                          const QString& batch = QStringLiteral(".")) const
    {
        return tradeLine(trade::LineModel::Stock7, item, QString::number(item == m_soap ? 7 : item == m_oil ? 8 : 9),
                         title, batch, qty, rate);
    }

    // A stock voucher saved straight through the store of the screen's configuration.
    qint64 storeVoucher(const QString& screen, std::vector<trade::TradeLine> lines, qint64 account,
                        trade::TypedTotals typed = {}, const QString& refNo = {})
    {
        trade::DocumentValue d;
        d.header.date = today();
        d.header.party = account;
        d.header.customerName = refNo;
        d.header.remarks = QStringLiteral("Store room");
        d.lines = std::move(lines);
        return storeThrough(screen, std::move(d), typed);
    }

    qint64 m_milk = 0;
};

} // namespace orvex::test
