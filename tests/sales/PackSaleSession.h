/*
 * Supplies the shop, the keyboard helpers and the database look-ups that the pack sale tests
 * share. SetUp seeds accounts, items and stock, and open() then puts one screen at a time into
 * m_screen, which the inherited driver reads afresh whenever it needs the window. Keys go to
 * whichever widget has the focus, so the helpers depend on the screen being active and on the
 * order in which Enter moves through the boxes. Stored results are read straight from the voucher
 * tables, apart from what the screen displays.
 */
#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlexGrid.h"
#include "sales/PackSaleScreens.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>
#include "ButtonClickWait.h"

namespace orvex::test {

// The pack-and-loose sale screens on a seeded shop: a customer, soap sold in
// cartons of 12 (barcode 8964000100017, 60 a carton, 5 a piece, cost 48 / 4)
// and oil in cartons of 12 (barcode 8964000100024, 100 a carton, 9 a piece,
// cost 80 / 7), a hundred pieces of each in stock. The helpers work a screen
// from the keyboard; a scanner is a keyboard that types the code and Enter.
class PackSaleSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;

    // The lambda reads m_screen at the time of the call. The base is built before that member
    // exists and open() keeps replacing the screen, so a pointer taken here would be of no use.
    PackSaleSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested for
        // again before touching the database.
        if (IsSkipped())
            return;
        // Registration comes before open() is first called, because open() looks its configuration
        // up by screen name.
        sales::registerPackSaleConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        m_soap = addPackItem(7, QStringLiteral("8964000100017"), QStringLiteral("Soap"), 12, 60, 5, 48, 4);
        m_oil = addPackItem(8, QStringLiteral("8964000100024"), QStringLiteral("Oil"), 12, 100, 9, 80, 7);
        // The settings below turn the stock check on, so the purchases must come first for the
        // sales to go through; sellOneInvoice takes 29 soap and 12 oil.
        buy(m_soap, 100);
        buy(m_oil, 100);
        setting([](settings::AppSettings& s) {
            s.gDecimal = 2;
            s.gCheckStockQTY = 1;
        });
    }

    // Runs after a skipped SetUp as well, when m_screen is still null and the reset does nothing.
    // The screen was built on db(), so it goes before the base takes its own things down, and
    // clearing the viewer opener keeps it from outliving the test.
    void TearDown() override
    {
        m_screen.reset();
        report::setReportViewerOpener({});
        TradeTest::TearDown();
    }

    // Returns the new ItemID, not the item code. The pack size comes ahead of the rates in the
    // parameters but after them in the SQL, so take care when adding a column.
    qint64 addPackItem(int code, const QString& barcode, const QString& name, double inUnit, double sRate,
                       const QVariant& sRate2, double pRate, double pRate2)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Items (ItemCode, BarCode, ItemName, SRate, SRate2, PRate, PRate2, InUnit, GroupID)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, barcode, name, sRate, sRate2, pRate, pRate2, inUnit, m_group}, QStringLiteral("ItemID"));
    }

    // Changes a copy of the current settings and puts the whole back, so fields the callback
    // leaves alone keep their values.
    void setting(const std::function<void(settings::AppSettings&)>& change)
    {
        settings::AppSettings s = settings::appSettings();
        change(s);
        settings::setAppSettings(s);
    }

    void open(const QString& name, const QString& rights)
    {
        // The old screen is destroyed first; a plain assignment would build the new one while the
        // old still existed. Entries not yet saved are lost.
        m_screen.reset();
        m_screen = std::make_unique<Screen>(db(), trade::screenConfig(name));
        settings::gateByRights(*m_screen, db(), rights);
        m_screen->show();
        m_screen->activateWindow();
        // Until the window is active there may be no focus widget for key() and typeHere() to send
        // to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const
    {
        // Climbs from the focused widget to the nearest one with a name of its own, passing over
        // unnamed inner editors and Qt's, such as qt_spinbox_lineedit. With nothing focused the
        // result is an empty string.
        for (QWidget* w = focused(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return {};
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), k, modifiers); }
    void typeHere(const QString& text) { QTest::keyClicks(focused(), text); }
    void typeInto(const char* name, const QString& text) { type(box(name), text); }
    // Focus that arrives by Tab selects the text of a plain QLineEdit, so typing replaces what was
    // there.
    void focusOn(const char* name) { child<QWidget>(name)->setFocus(Qt::TabFocusReason); }
    void alt(char letter)
    {
        // Takes lower-case letters only: 's' - 'a' is 18, which added to Key_A gives Key_S. The
        // key goes to the screen itself, whatever has the focus.
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        waitForButtonClick();
    }
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    ui::DateEdit* expiryBox() const { return child<ui::DateEdit>("dtp_ExpDate"); }
    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }
    // Counts vouchers by number prefix, so "SR-" finds SR-1 and SR-2 alike.
    qint64 count(const char* prefix)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE ?"),
                    {QString::fromLatin1(prefix) + QLatin1Char('%')})
            .toLongLong();
    }
    // A column name cannot be bound as a parameter and is put into the SQL as it stands; pass
    // literals only.
    QVariant column(qint64 id, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(QLatin1String(name)),
                           {id});
    }
    // The item lines as stored, in entry order.
    db::RecordSet itemLines(qint64 id)
    {
        return db().query(QStringLiteral("SELECT ItemID, Qty, Rate, PSize, Packs, Lose, PackRate, ExpiryDate, Amount"
                                         " FROM VoucherDetails WHERE VoucherID = ? AND ItemID IS NOT NULL"
                                         " ORDER BY VoucherDetailID"),
                          {id});
    }
    // Postings are signed, so a balanced voucher adds up to zero. Compare with a small tolerance,
    // since the sum is a double.
    double imbalance(qint64 id)
    {
        double sum = 0;
        for (const Posted& line : postings(id))
            sum += line.amount;
        return sum;
    }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }

    // One line as the clerk keys it: the code and Enter (a scan), Enter past
    // the batch and the expiry (where the screen shows one), the packs, the
    // loose units, Enter past the bonus, and Enter in the pack rate adds it.
    void keyLine(const QString& code, const QString& packs, const QString& lose)
    {
        focusOn("txt_ItemCode");
        typeHere(code);
        key(Qt::Key_Return);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the grid or the message boxes afterwards.
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        if (expiryBox()->isVisible()) {
            ASSERT_EQ(focusedName(), QStringLiteral("dtp_ExpDate"));
            key(Qt::Key_Return);
        }
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Packs"));
        typeHere(packs);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Lose"));
        // An empty string types nothing and leaves the box as it was, which is how a line of whole
        // cartons is keyed.
        typeHere(lose);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Bonus"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_PackRate"));
        key(Qt::Key_Return);
    }

    // Sale invoice 1 on "Sale Invoice (2)": soap 2 cartons and 5 pieces
    // expiring on the 15th of this month, oil 1 carton, an invoice discount of
    // 10 %, cash 200. The screen is left showing it.
    void sellOneInvoice()
    {
        ScriptedMessages boxes;
        open(QStringLiteral("frm_SalesInvoice2"), QStringLiteral("mnuSaleInvoice"));
        click("cmd_New");
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        focusOn("txt_ItemCode");
        typeHere(QStringLiteral("8964000100017"));
        key(Qt::Key_Return);
        // The first Enter takes the code and this one passes the batch, so the 15 lands in the
        // expiry box.
        key(Qt::Key_Return);
        typeHere(QStringLiteral("15"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("2"));
        key(Qt::Key_Return);
        typeHere(QStringLiteral("5"));
        // Jumps straight to the pack rate, past the bonus, where Enter adds the line.
        focusOn("txt_PackRate");
        key(Qt::Key_Return);
        keyLine(QStringLiteral("8964000100024"), QStringLiteral("1"), QString());
        typeInto("txt_InvDiscPercent", QStringLiteral("10"));
        typeInto("txt_CashPaid", QStringLiteral("200"));
        alt('s');
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        // The tests rely on this being the only sale, as they load it by typing 1.
        ASSERT_EQ(count("SI-"), 1);
    }

    // Null until open() is called; helpers that reach into the screen need it set.
    std::unique_ptr<Screen> m_screen;
    // Database ids from addPackItem, not the item codes 7 and 8 typed on the screen.
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
