#pragma once

#include "ScreenDriver.h"
#include "ScriptedMessages.h"
#include "ScriptedSearchList.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "TradeFixture.h"

#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "sales/SaleInvoiceScreens.h"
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

namespace orvex::test {

// The walk-in sale invoices on a seeded counter: a customer, a salesman,
// two sales categories ("Lab" and "OPD"), soap (code 7, 50 a piece, cost 40)
// and oil (code 8, 100, cost 80), ten of each in stock. The helpers work a
// screen from the keyboard, as the counter clerk does.
class WalkInSession : public TradeTest, protected ScreenDriver {
protected:
    using Screen = trade::TradeDocumentScreen;

    WalkInSession() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        TradeTest::SetUp();
        if (IsSkipped())
            return;
        sales::registerSaleInvoiceConfigs();
        trade::registerTradePrinting();
        captureShownReports();
        signInAsAdministrator(db());
        addNamedAccount(130002, QStringLiteral("Ali Traders"), 130000);
        addNamedAccount(240001, QStringLiteral("Saleem"), 240000);
        m_lab = addCategory(1, QStringLiteral("Lab"));
        m_opd = addCategory(2, QStringLiteral("OPD"));
        m_soap = addItem(7, QStringLiteral("Soap"), 50, 40);
        m_oil = addItem(8, QStringLiteral("Oil"), 100, 80);
        buy(m_soap, 10);
        buy(m_oil, 10);
    }

    void TearDown() override
    {
        m_screen.reset();
        report::setReportViewerOpener({});
        TradeTest::TearDown();
    }

    qint64 addCategory(int code, const QString& name, int active = 0)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Combos (ComboCode, ComboName, Active, Type) VALUES (?, ?, ?, 0)"),
            {code, name, active}, QStringLiteral("ComboID"));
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
        settings::gateByRights(*m_screen, db(), QStringLiteral("mnuSaleInvoice"));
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
    void typeInto(const char* name, const QString& text) { type(box(name), text); }
    void focusOn(const char* name) { child<QWidget>(name)->setFocus(Qt::TabFocusReason); }
    // An access key: a button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        QTest::qWait(150);
    }
    QString text(const char* name) const { return box(name)->text(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    ui::DataCombo* chooser(const char* name) const { return child<ui::DataCombo>(name); }
    void chooseStyle(int style) { child<QComboBox>("cbo_PrintStyle")->setCurrentIndex(style); }
    qint64 voucherCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher WHERE VoucherNo LIKE 'SI-%'")).toLongLong();
    }
    QVariant column(qint64 id, const char* name)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Voucher WHERE VoucherID = ?").arg(QLatin1String(name)),
                           {id});
    }
    // Debits less credits of the document's lines.
    double imbalance(qint64 id)
    {
        double sum = 0;
        for (const Posted& line : postings(id))
            sum += line.amount;
        return sum;
    }

    // One line from the code box: code, Enter to the batch, Enter to the
    // quantity, the quantity, Enter to the bonus, Enter to the rate, Enter adds.
    void keyLine(const QString& code, const QString& qty)
    {
        focusOn("txt_ItemCode");
        typeHere(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Qty"));
        typeHere(qty);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focusedName(), QStringLiteral("txt_Rate"));
        key(Qt::Key_Return);
    }

    // A whole invoice from New: the party by number, the reference number,
    // the names, the category from its list, the lines; then Save.
    void keySavedInvoice(const QString& refNo, const QString& name, const QString& father,
                         const std::vector<std::pair<QString, QString>>& lines)
    {
        ScriptedSearchList lists;
        click("cmd_New");
        ASSERT_EQ(m_screen->mode(), Screen::Add);
        typeInto("txt_AccountNo", QStringLiteral("130002"));
        typeInto("txt_BillNo", refNo);
        typeInto("txt_CustomerName", name);
        typeInto("txt_FatherName", father);
        for (const auto& [code, qty] : lines)
            keyLine(code, qty);
        click("cmd_New");
    }

    std::unique_ptr<Screen> m_screen;
    qint64 m_lab = 0;
    qint64 m_opd = 0;
    qint64 m_soap = 0;
    qint64 m_oil = 0;
};

} // namespace orvex::test
