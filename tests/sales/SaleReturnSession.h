#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "accounts/Balances.h"
#include "catalogue/ItemQueries.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "sales/SaleInvoiceScreens.h"
#include "sales/SaleReturnScreens.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"
#include "trade/DocumentStore.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"
#include "trade/TradePrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace orvex::test {

// A shop taking goods back: a customer, Ali Traders (130002), a salesman,
// Saleem, a transporter, Fast Cargo, two sales categories ("Lab", "OPD"),
// soap (code 7, 50 a piece, cost 40) and oil (code 8, 100, cost 80), ten of
// each in stock. The helpers work a return screen from the keyboard, as the
// counter clerk does, and store sale invoices to return goods from.
class SaleReturnSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;
    static constexpr qint64 Customer = 130002;
    static constexpr qint64 Salesman = 240001;
    static constexpr qint64 Transporter = 250001;

    SaleReturnSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        sales::registerSaleReturnConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addNamedAccount(Customer, QStringLiteral("Ali Traders"), 130000);
        addNamedAccount(Salesman, QStringLiteral("Saleem"), 240000);
        addNamedAccount(Transporter, QStringLiteral("Fast Cargo"), 250000);
        m_lab = addCategory(1, QStringLiteral("Lab"));
        m_opd = addCategory(2, QStringLiteral("OPD"));
        m_soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
        buy(m_soap, 10);
        buy(m_oil, 10);
        setting([](settings::AppSettings& s) {
            s.gDecimal = 2;
            s.gShowParty = 0;
        });
    }

    void TearDown() override
    {
        m_screen.reset();
        report::setReportViewerOpener({});
        TradeTest::TearDown();
    }

    qint64 addCategory(int code, const QString& name)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (?, ?, 0, 0)"),
            {code, name}, QStringLiteral("ComboID"));
    }

    void setting(const std::function<void(settings::AppSettings&)>& change)
    {
        settings::AppSettings s = settings::appSettings();
        change(s);
        settings::setAppSettings(s);
    }

    void open(const QString& name)
    {
        m_screen.reset();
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
    // Types over the focused box's text.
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
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    qint64 bound(const char* name) const
    {
        ui::DataCombo* c = chooser(name);
        return c->hasChoice() ? c->boundValue().toLongLong() : 0;
    }
    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }
    QString cell(int row, int col) const { return grid()->textMatrix(row, col); }
    // The titles of the grid's rows, top to bottom.
    QStringList gridTitles() const
    {
        QStringList titles;
        for (int row = 1; row < grid()->rows(); ++row)
            titles << cell(row, 2);
        return titles;
    }

    qint64 returnCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SR-%'")).toLongLong();
    }
    QVariant column(qint64 id, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(QLatin1String(name)),
                           {id});
    }
    // Debits less credits of the document's lines, in ten-thousandths.
    qint64 imbalanceOf(qint64 id)
    {
        double sum = 0;
        for (const Posted& line : postings(id))
            sum += line.amount;
        return std::llround(sum * 10000);
    }
    // The item's stock over the session, as the screens read it.
    double stock(qint64 item)
    {
        const settings::AppSettings& s = settings::appSettings();
        return catalogue::stockBalance(db(), catalogue::stockSettingsOf(s), s.gSessionID, item, s.gWorkDate, true);
    }
    double balance(qint64 party)
    {
        const settings::AppSettings& s = settings::appSettings();
        return accounts::accountBalance(db(), party, s.gWorkDate, s.gSessionID, true, 0).value_or(0);
    }

    // Cell editor: to the quantity cell of the grid row (from 1) by the
    // keyboard, a digit opens the editor there, the quantity over it, Enter.
    void keyGridQty(int row, const QString& qty)
    {
        ASSERT_TRUE(tabTo(QStringLiteral("Grid")));
        for (int i = 0; i < 8 && grid()->currentColumn() != 4; ++i)
            key(grid()->currentColumn() < 4 ? Qt::Key_Right : Qt::Key_Left);
        for (int i = 0; i < 8 && grid()->currentRow() != row - 1; ++i)
            key(grid()->currentRow() < row - 1 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(grid()->currentRow(), row - 1);
        key(Qt::Key_1);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Grid"));
        retype(qty);
        key(Qt::Key_Return);
    }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, Enter to the bonus, Enter to the rate, Enter adds.
    void keyLine(const QString& code, const QString& qty)
    {
        ASSERT_TRUE(tabTo(QStringLiteral("txt_ItemCode")));
        typeHere(code);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_BatchNo"));
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        retype(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        key(Qt::Key_Return);
    }

    trade::TradeLine line(qint64 item, double qty, double rate, double tax = 0, double disc = 0) const
    {
        trade::TradeLine l;
        l.itemId = item;
        l.code = item == m_soap ? QStringLiteral("7") : QStringLiteral("8");
        l.title = item == m_soap ? QStringLiteral("Soap") : QStringLiteral("Oil");
        l.batchNo = QStringLiteral(".");
        l.qty = qty;
        l.rate = rate;
        l.taxPercent = tax;
        l.discPercent = disc;
        trade::computeLine(trade::LineModel::Standard13, l, settings::appSettings().gDecimal);
        return l;
    }

    // A document saved straight through the store of the screen's configuration.
    qint64 storeDocument(const QString& screen, trade::DocumentHeaderValue header, std::vector<trade::TradeLine> lines,
                         trade::TypedTotals typed = {})
    {
        const trade::ScreenConfig& c = trade::screenConfig(screen);
        trade::DocumentStore store(db(), c.storeConfig());
        trade::DocumentValue d;
        if (!header.date.isValid())
            header.date = today();
        d.header = std::move(header);
        d.lines = std::move(lines);
        trade::TotalsRules rules = c.totals.rules;
        rules.decimals = settings::appSettings().gDecimal;
        typed.cashParty = d.header.party == c.docKind().cashParty;
        d.totals = trade::computeTotals(d.lines, typed, rules);
        const settings::AppSettings& s = settings::appSettings();
        trade::SaveContext context;
        context.accounts = trade::kindAccounts(c.docKind(), s);
        context.sessionId = s.gSessionID;
        context.nextVNo = s.gNextVNo;
        context.workDate = s.gWorkDate;
        context.decimals = s.gDecimal;
        return store.saveNew(d, context).id;
    }

    // The standard sale invoice of these tests to Ali Traders, booked and
    // delivered by Saleem, sent by Fast Cargo on bilty B7.
    trade::DocumentHeaderValue saleHeader() const
    {
        trade::DocumentHeaderValue h;
        h.party = Customer;
        h.bookedBy = Salesman;
        h.deliveredBy = Salesman;
        h.trans = Transporter;
        h.billNo = QStringLiteral("B7");
        return h;
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_lab = 0;
    qint64 m_opd = 0;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
