#pragma once

#include "TradeFixture.h"

#include "accounts/PostingLine.h"
#include "catalogue/ItemQueries.h"
#include "settings/AppSettings.h"

#include <QDate>
#include <QString>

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

} // namespace orvex::test
