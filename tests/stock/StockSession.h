#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "catalogue/ItemQueries.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "stock/StockScreens.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace orvex::test {

// A shop's store room: goods come in on account of its supplier, Khan
// Traders (230002, in the Saddar area, on Mall Road), and go out to the shop
// floor, booked against Shop Use (410009). Soap (code 7) was bought twice,
// at 40 and at 50 a unit; oil (code 8) and milk (code 9) never were. The
// helpers work a stock voucher screen from the keyboard, as the storekeeper does.
class StockSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;
    static constexpr qint64 Supplier = 230002;
    static constexpr qint64 ShopUse = 410009;
    static constexpr qint64 PurchaseAccount = 410001;
    static constexpr qint64 CgsAccount = 410002;

    StockSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        stock::registerStockConfigs();
        trade::registerTradePrinting();
        signInAsAdministrator(db());
        const qint64 region = db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'Punjab')"), {},
            QStringLiteral("RegionID"));
        const qint64 area = db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', ?)"), {region},
            QStringLiteral("AreaID"));
        addNamedAccount(Supplier, QStringLiteral("Khan Traders"), 230000);
        db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ?, Remarks = 'Mall Road', CellNo = '0300-1'"
                                 " WHERE AccountNo = ?"),
                  {area, Supplier});
        addNamedAccount(ShopUse, QStringLiteral("Shop Use"), 410000);
        m_soap = addItem(7, QStringLiteral("Soap"), 60, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
        m_milk = addItem(9, QStringLiteral("Milk"), 1200, 1000);
        buy(m_soap, 10, 40);
        buy(m_soap, 5, 50);
    }

    void TearDown() override
    {
        m_screen.reset();
        TradeTest::TearDown();
    }

    void setting(const std::function<void(settings::AppSettings&)>& change)
    {
        settings::AppSettings s = settings::appSettings();
        change(s);
        settings::setAppSettings(s);
    }

    void open(const QString& name)
    {
        m_screen = std::make_unique<Screen>(db(), trade::screenConfig(name));
        settings::gateByRights(*m_screen, db(), m_screen->config().docKind().rightsKey);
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
    // Replaces the focused box's text by typing.
    void retype(const QString& text)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(focused()))
            edit->selectAll();
        typeHere(text);
    }
    // An access key: a button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        QTest::qWait(150);
    }
    // Tab until the named control has the focus; false when the chain never reaches it.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 40 && focusedName() != name; ++i)
            key(Qt::Key_Tab);
        return focusedName() == name;
    }
    void focusOn(const char* name) { child<QWidget>(name)->setFocus(Qt::TabFocusReason); }
    // Double-clicks a grid row on its title, as the storekeeper does to take it back.
    void doubleClickRow(int row)
    {
        QTableWidgetItem* item = grid()->item(row - 1, 2);
        ASSERT_NE(item, nullptr);
        QWidget* view = grid()->viewport();
        const QPoint at = grid()->visualItemRect(item).center();
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    }
    QString text(const char* name) const { return box(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }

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
    qint64 imbalanceOf(qint64 voucherId)
    {
        return std::llround(
            db().scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0)"
                                       " FROM VoucherDetails WHERE VoucherID = ?"),
                        {voucherId})
                .toDouble() * 10000);
    }

    trade::TradeLine line(qint64 item, const QString& title, double qty, double rate,
                          const QString& batch = QStringLiteral(".")) const
    {
        trade::TradeLine l;
        l.itemId = item;
        l.code = QString::number(item == m_soap ? 7 : item == m_oil ? 8 : 9);
        l.title = title;
        l.batchNo = batch;
        l.qty = qty;
        l.rate = rate;
        trade::computeLine(trade::LineModel::Stock7, l, settings::appSettings().gDecimal);
        return l;
    }

    // A stock voucher saved straight through the store of the screen's configuration.
    qint64 storeVoucher(const QString& screen, std::vector<trade::TradeLine> lines, qint64 account,
                        trade::TypedTotals typed = {}, const QString& refNo = {})
    {
        const trade::ScreenConfig& c = trade::screenConfig(screen);
        trade::DocumentStore store(db(), c.storeConfig());
        trade::DocumentValue d;
        d.header.date = today();
        d.header.party = account;
        d.header.customerName = refNo;
        d.header.remarks = QStringLiteral("Store room");
        d.lines = std::move(lines);
        trade::TotalsRules rules = c.totals.rules;
        rules.decimals = settings::appSettings().gDecimal;
        d.totals = trade::computeTotals(d.lines, typed, rules);
        trade::SaveContext context;
        const settings::AppSettings& s = settings::appSettings();
        context.accounts = trade::kindAccounts(c.docKind(), s);
        context.sessionId = s.gSessionID;
        context.nextVNo = s.gNextVNo;
        context.workDate = s.gWorkDate;
        context.decimals = s.gDecimal;
        return store.saveNew(d, context).id;
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
    qint64 m_milk = 0;
};

} // namespace orvex::test
