#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "purchases/PurchaseScreens.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace orvex::test {

// A shop buying from a supplier, Khan Traders (230002, in the Saddar area,
// on Mall Road): soap (code 7), oil (code 8) and milk (code 9), bought at
// 40, 80 and 1000 a unit. The helpers work a purchase screen from the
// keyboard, as the storekeeper does.
class PurchaseSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;
    static constexpr qint64 Supplier = 230002;

    PurchaseSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        purchases::registerPurchaseConfigs();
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
        m_soap = addItem(7, QStringLiteral("Soap"), 60, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
        m_milk = addItem(9, QStringLiteral("Milk"), 1200, 1000);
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
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }
    double itemColumn(qint64 item, const char* column)
    {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM Items WHERE ItemID = ?").arg(QLatin1String(column)), {item})
            .toDouble();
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
        const trade::ScreenConfig& c = trade::screenConfig(screen);
        trade::DocumentStore store(db(), c.storeConfig());
        trade::DocumentValue d;
        d.header.date = today();
        d.header.party = party;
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

    trade::TradeLine line(qint64 item, const QString& title, double qty, double rate, double tax = 0,
                          double disc = 0) const
    {
        trade::TradeLine l;
        l.itemId = item;
        l.code = QString::number(item == m_soap ? 7 : item == m_oil ? 8 : 9);
        l.title = title;
        l.batchNo = QStringLiteral(".");
        l.qty = qty;
        l.rate = rate;
        l.taxPercent = tax;
        l.discPercent = disc;
        trade::computeLine(trade::LineModel::Standard13, l, settings::appSettings().gDecimal);
        return l;
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
    qint64 m_milk = 0;
};

} // namespace orvex::test
