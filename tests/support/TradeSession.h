#pragma once

#include "ScreenDriver.h"
#include "TradeDocuments.h"
#include "TradeFixture.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include "ButtonClickWait.h"

namespace orvex::test {

// A trade document screen on a seeded shop, worked from the keyboard as a
// clerk does. The scripted sessions of each trade build on it with their own
// parties, items and keying helpers.
class TradeSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;

    TradeSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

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

    // Shows the screen of the configuration, gated by the rights of the menu key.
    void openScreen(const QString& name, const QString& rightsKey)
    {
        m_screen = std::make_unique<Screen>(db(), trade::screenConfig(name));
        settings::gateByRights(*m_screen, db(), rightsKey);
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }
    // Shows the screen of the configuration, gated by its document kind's rights.
    void openScreen(const QString& name)
    {
        openScreen(name, trade::screenConfig(name).docKind().rightsKey);
    }

    // The standing parties of a shop that sells: Ali Traders (130002), a
    // customer, and Saleem (240001), a salesman.
    void addCustomerAndSalesman()
    {
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
    }
    void addTransporter() { addNamedAccount(250001, QStringLiteral("Fast Cargo"), 250000); }
    // A supplier in the Saddar area of Punjab, on Mall Road.
    void addSupplierInSaddar(qint64 number)
    {
        const qint64 region = db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (1, 'Punjab')"), {},
            QStringLiteral("RegionID"));
        const qint64 area = db().insertReturningId(
            QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Saddar', ?)"), {region},
            QStringLiteral("AreaID"));
        addNamedAccount(number, QStringLiteral("Khan Traders"), 230000);
        db().exec(QStringLiteral("UPDATE Accounts SET AreaID = ?, Remarks = 'Mall Road', CellNo = '0300-1'"
                                 " WHERE AccountNo = ?"),
                  {area, number});
    }
    // Soap (code 7, cost 40) and oil (code 8, 100 a unit, cost 80).
    void addSoapAndOil(double soapRate)
    {
        m_soap = addItem(7, QStringLiteral("Soap"), soapRate, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
    }
    // A sales category of the walk-in counters.
    qint64 addCategory(int code, const QString& name, int active = 0)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (?, ?, ?, 0)"),
            {code, name, active}, QStringLiteral("ComboID"));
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
    // Puts the focus on a control and types over its text.
    void typeInto(const char* name, const QString& text) { type(box(name), text); }
    void focusOn(const char* name) { child<QWidget>(name)->setFocus(Qt::TabFocusReason); }
    // An access key: a button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        waitForButtonClick();
    }
    // Tab until the named control has the focus; false when the chain never reaches it.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 40 && focusedName() != name; ++i)
            key(Qt::Key_Tab);
        return focusedName() == name;
    }
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    // A grid row's text in the column (rows from 1).
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }
    // The titles of the grid's rows, top to bottom.
    QStringList gridTitles() const
    {
        QStringList titles;
        for (int row = 1; row < grid()->rows(); ++row)
            titles << cell(row, 2);
        return titles;
    }

    // Oil (code 8), 3 at its rate, Tab on to 10 % tax and 5 % discount, and
    // Enter adds the line.
    void keyOilWithTaxAndDiscount(const char* lineTotal)
    {
        typeHere(QStringLiteral("8"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        typeHere(QStringLiteral("3"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_STaxPercent"));
        typeHere(QStringLiteral("10"));
        key(Qt::Key_Tab);
        typeHere(QStringLiteral("5"));
        EXPECT_EQ(text(lineTotal), QStringLiteral("315"));
        key(Qt::Key_Return);
    }

    // A 5 % invoice discount: by the access key, one back to the percent.
    void keyInvoiceDiscountPercent(const char* expectedAmount)
    {
        alt('i');
        EXPECT_EQ(focusedName(), QStringLiteral("txt_InvDiscAmount"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(), QStringLiteral("txt_InvDiscPercent"));
        typeHere(QStringLiteral("5"));
        EXPECT_EQ(text("txt_InvDiscAmount"), QString::fromLatin1(expectedAmount));
    }

    // Vouchers whose number starts with the prefix ("SI-", "SR-").
    qint64 vouchersNumbered(const char* prefix)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE ?"),
                    {QLatin1String(prefix) + QLatin1Char('%')})
            .toLongLong();
    }
    QVariant column(qint64 id, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(QLatin1String(name)),
                           {id});
    }
    // Debits less credits of the document's detail rows, in ten-thousandths.
    qint64 drLessCr(qint64 voucherId)
    {
        return std::llround(
            db().scalar(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0)"
                                       " FROM VoucherDetails WHERE VoucherID = ?"),
                        {voucherId})
                .toDouble() * 10000);
    }

    // A document line, computed by the line model.
    static trade::TradeLine tradeLine(trade::LineModel model, qint64 item, const QString& code, const QString& title,
                                      const QString& batch, double qty, double rate, double tax = 0, double disc = 0)
    {
        return computedLine(model, item, code, title, batch, qty, rate, tax, disc);
    }

    // A document saved straight through the store of the screen's configuration,
    // its totals computed from the lines and the typed figures.
    qint64 storeThrough(const QString& screen, trade::DocumentValue d, const trade::TypedTotals& typed)
    {
        return saveTradeDocument(db(), screen, std::move(d), typed);
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
