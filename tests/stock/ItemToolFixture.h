#pragma once

#include "MenuScreens.h"
#include "TradeFixture.h"

#include "accounts/PostingLine.h"
#include "catalogue/ItemQueries.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "stock/StockScreens.h"

#include <QDate>
#include <QString>
#include <QTest>

#include <memory>

namespace orvex::test {

// A catalogue and document lines for the item tools: documents of any number
// and date, item lines with a quantity and a pack rate on the stock accounts.
class ItemToolTest : public TradeTest {
protected:
    qint64 addDocument(const QString& voucherNo, const QDate& date, qint64 session = 0)
    {
        return addVoucher(voucherNo, date, session == 0 ? sessionId() : session);
    }

    // An item line: purchases and stock receipts come in (Dr on the purchase
    // account), sales go out (Cr on the sale account).
    qint64 addItemLine(qint64 voucherId, qint64 itemId, double qty, double packRate = 0, bool in = true)
    {
        const settings::AppSettings& s = settings::appSettings();
        return db().insertReturningId(
            QStringLiteral("INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr, ItemID, Qty, PackRate)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {voucherId, in ? s.gPurchaseAccount : s.gSaleAccount, qty, in ? QStringLiteral("Dr") : QStringLiteral("Cr"),
             itemId, qty, packRate},
            QStringLiteral("VoucherDetailID"));
    }

    double stockOf(qint64 itemId, qint64 session = 0)
    {
        return catalogue::stockBalance(db(), catalogue::stockSettingsOf(settings::appSettings()),
                                       session == 0 ? sessionId() : session, itemId, QDate(), true);
    }

    int linesOf(qint64 itemId)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM VoucherDetails WHERE ItemID = ?"), {itemId}).toInt();
    }
};

// Opens an item tool as the main window's menu does: by its menu key, through
// the stock screens' registry and its gate; shown and made the active window.
// None when the gate refused it.
template <class Screen>
std::unique_ptr<Screen> openFromMenu(db::Connection& connection, const QString& menuKey)
{
    ui::ScreenRegistry registry;
    stock::registerStockScreens(registry);
    db::setProcessConnection(&connection);
    std::unique_ptr<QWidget> opened(createForMenu(registry, menuKey));
    db::setProcessConnection(nullptr);
    std::unique_ptr<Screen> screen(qobject_cast<Screen*>(opened.get()));
    if (!screen)
        return nullptr;
    opened.release();
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    return screen;
}

} // namespace orvex::test
