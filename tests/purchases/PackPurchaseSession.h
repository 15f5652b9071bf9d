#pragma once

#include "PurchaseSession.h"

#include "trade/LineModels.h"

namespace orvex::test {

// The pack-and-loose purchase screens on the supplier's shop: soap comes in
// cartons of 12 (barcode 8964000100017, 120 a carton, 10 a piece) and oil in
// cartons of 6 (barcode 8964000100024, 480 a carton, 80 a piece). The helpers
// key a line as the storekeeper does, from the keyboard.
class PackPurchaseSession : public PurchaseSession {
protected:
    void SetUp() override
    {
        PurchaseSession::SetUp();
        if (IsSkipped())
            return;
        const auto packs = [this](qint64 item, const char* barcode, double inUnit, double pRate, double pRate2) {
            db().exec(QStringLiteral("UPDATE Items SET BarCode = ?, InUnit = ?, PRate = ?, PRate2 = ? WHERE ItemID = ?"),
                      {QString::fromLatin1(barcode), inUnit, pRate, pRate2, item});
        };
        packs(m_soap, "8964000100017", 12, 120, 10);
        packs(m_oil, "8964000100024", 6, 480, 80);
        setting([](settings::AppSettings& s) { s.gDecimal = 2; });
    }

    // New from the keyboard, where the screen waits for it.
    void keyNew()
    {
        ASSERT_TRUE(tabTo(QStringLiteral("cmd_New")));
        key(Qt::Key_Return);
        ASSERT_EQ(m_screen->mode(), trade::TradeDocumentScreen::Add);
    }

    // The packs, the loose units, Enter past the bonus, the pack rate over
    // the item's own (kept when empty), and Enter there adds the line.
    void keyPacks(const QString& packs, const QString& lose, const QString& packRate = {})
    {
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
        retype(packs);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Lose"));
        retype(lose);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Bonus"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_PackRate"));
        if (!packRate.isEmpty())
            retype(packRate);
        key(Qt::Key_Return);
    }

    // A pack line as the line model computes it.
    trade::TradeLine packLine(qint64 item, const QString& title, double pSize, double packs, double lose,
                              double packRate, double tax = 0, double disc = 0) const
    {
        trade::TradeLine l;
        l.itemId = item;
        l.code = item == m_soap ? QStringLiteral("7") : QStringLiteral("8");
        l.title = title;
        l.batchNo = QStringLiteral("B1");
        l.pSize = pSize;
        l.packs = packs;
        l.lose = lose;
        l.packRate = packRate;
        l.taxPercent = tax;
        l.discPercent = disc;
        trade::computeLine(trade::LineModel::PackLoose18, l, 2);
        return l;
    }

    // Item lines as stored, in entry order.
    db::RecordSet itemLines(qint64 id)
    {
        return db().query(QStringLiteral("SELECT ItemID, Qty, Rate, PSize, Packs, Lose, PackRate, ExpiryDate, Amount,"
                                         " BatchNo, DrOrCr, Remarks FROM VoucherDetails"
                                         " WHERE VoucherID = ? AND ItemID IS NOT NULL ORDER BY VoucherDetailID"),
                          {id});
    }
};

} // namespace orvex::test
