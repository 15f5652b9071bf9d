// The report screens driven from the keyboard only, headless: opened by their
// menu keys through the rights gate, filters keyed in, "Sho&w" by Enter, the
// viewer paged, printed and exported, Esc to close.
#include "PdfText.h"
#include "ReportFixture.h"
#include "ReportScreenSession.h"
#include "ScreenDriver.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessages.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/MainStatus.h"
#include "platform/ui/RightsWords.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportScreen.h"
#include "common/MenuTable.h"
#include "VisibleFocus.h"
#include "reports/ReportScreens.h"
#include "settings/RightsCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

// A menu key has two uses in these tests: it opens the screen, and it names the right that
// signInWithLetters grants for it.
const QString kTrialKey = QStringLiteral("mnuRptAcc_TrialBalance");
const QString kSheetKey = QStringLiteral("mnuRptAcc_SelectedTrial");
const QString kProfitLossKey = QStringLiteral("mnuRptAcc_ProfitLoss");
const QString kBalanceSheetKey = QStringLiteral("mnuRptAcc_BalanceSheet");
const QString kLedgerKey = QStringLiteral("mnuRptAcc_AccLedgerPartyWise");
const QString kCashBookKey = QStringLiteral("mnuRptAcc_CashBook");
const QString kCustomerListKey = QStringLiteral("mnuRptCustomerlist");
const QString kSalesmanListKey = QStringLiteral("mnuRptSalesmanlist");
const QString kSupplierListKey = QStringLiteral("mnuRptSupplierlist");

// One row per report screen: what it is called, what it shows and the order
// the keyboard meets its controls in.
struct ScreenContract {
    // SetUp grants the right for this key, so a new row in the table is signed in for without
    // further work.
    const char* menuKey;
    const char* objectName;
    // The window title, compared character by character; the leading spaces in the table are part
    // of it.
    const char* caption;
    // The text of lbl_Caption inside the screen. It may differ from the window title in case and
    // spacing, as for the balance sheet.
    const char* heading;
    // Object names in the order of the Tab key. Names are case-sensitive, so "Cbo_Style" and
    // "cbo_Style" are different controls. Stops that are not listed here are ignored by the
    // comparison, but a listed one that is missing fails it.
    QStringList focusOrder;
    // The default also stands in rows whose screen has no date boxes; the contract test does not
    // read it there.
    QDate from = {2024, 1, 1};   // dtp_From at the first activation
    QStringList styles = {};     // the style list's entries, when checked
    int style = 0;               // the style chosen at the first activation
};

// The From dates follow three patterns: the first day of the year by default, the first of July
// for the account ledger, and the work date, 31 July 2024, for screens that open on a single day.
// EveryScreenKeepsItsContract walks the rows in this order, and SetUp reads their menu keys.
const ScreenContract kContracts[] = {
    {"mnuRptAcc_TrialBalance", "frm_rpt_TrialBalanceReport", "Trial Balance Report", "Trial Balance Report",
     {"dbc_Session", "dtp_From", "dtp_To", "ChK_IncludeBalance", "Chk_OrderBy", "Chk_OverAll", "cbo_Decimal",
      "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptAcc_SelectedTrial", "frm_rpt_SubSidiarySheetReport", " Trial Balance Selected", "Trial Balance Selected",
     {"dbc_Session", "dtp_From", "dtp_To", "txt_AccountNo", "dbc_AccountTitle", "ChK_IncludeBalance", "Chk_OverAll",
      "cbo_Decimal", "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptAcc_ProfitLoss", "frm_rpt_ProfitLossReport", "Profit And Loss Report", "Profit And Loss Report",
     {"dbc_Session", "dtp_From", "dtp_To", "ChK_IncludeBalance", "cbo_Decimal", "Cbo_Style", "cmd_Show", "cmd_Close",
      "CRViewer"}},
    {"mnuRptAcc_BalanceSheet", "frm_rpt_BalanceSheetReport", " BALANCE SHEET REPORT", "Balance Sheet Report",
     {"dbc_Session", "cbo_Decimal", "dtp_From", "dtp_To", "cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptAcc_AccLedgerPartyWise", "frm_rpt_AccountLedgerReport", " Account Ledger Report", "Account Ledger Report",
     {"txt_AccountNo", "dbc_AccountTitle", "dbc_Session", "dtp_From", "dtp_To", "cbo_Decimal", "Cbo_Style", "cmd_Show",
      "cmd_Close", "CRViewer"},
     {2024, 7, 1}},
    {"mnuRptAcc_CashBook", "frm_rpt_DayBookReport", " Cash Book Report", "Cash Book Report",
     {"dbc_Session", "dtp_From", "dtp_To", "ChK_AllVouchers", "cbo_Decimal", "Cbo_Style", "cmd_Show", "cmd_Close",
      "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptCustomerlist", "frm_rpt_CustomersList", " Customers List Report", "Customers List Report",
     {"dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_Phone", "txt_CellNo", "dtp_From", "dtp_To",
      "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptSalesmanlist", "frm_rpt_SalesmanList", " Salesman List Report", "Salesman List Report",
     {"dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_Phone", "txt_CellNo", "Cbo_Style",
      "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptSupplierlist", "frm_rpt_SuppliersList", " Suppliers List Report", "Suppliers List Report",
     {"dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_Phone", "txt_CellNo", "Cbo_Style",
      "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptAcc_DailyVouchers", "frm_rpt_DailyVouchersReport", "  Daily Vouchers Report.", "Daily Vouchers Report",
     {"dbc_Session", "Cbo_Type", "dbc_Parent", "txt_AccountNo", "dbc_AccountTitle", "Cbo_ReadOnly", "dtp_From",
      "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptSaleDetail", "frm_rpt_SaleInvoiceA", "  Sales Detail Report", "Sales Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_BillNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "dbc_Cat", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptSaleRDetail", "frm_rpt_SaleRInvoiceA", "  Sales Return Detail Report", "Sales Return Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptPurchaseDetail", "frm_rpt_PurchaseInvoiceA", " Purchase Detail Report", "Purchase Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemSaleDetail", "frm_rpt_SaleInvoiceC", "  Item Wise Sales Detail Report", "Item Wise Sales Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "dbc_Cat", "txt_BatchNo", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemSaleRDetail", "frm_rpt_SaleRInvoiceC", "  Item Wise Sales Return Detail Report",
     "Item Wise Sales Return Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemPurchaseDetail", "frm_rpt_PurchaseInvoiceC", "  Item Wise Purchase Detail Report",
     "Item Wise Purchase Detail Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemSaleSummary", "frm_rpt_SaleInvoiceB", "  Item Wise Sales Summary Report",
     "Item Wise Sales Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "dbc_Cat", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptGroupSaleSummary", "frm_rpt_SaleInvoiceD", "  Group Wise Sales Summary Report",
     "Group Wise Sales Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "dbc_Cat", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemSaleRSummary", "frm_rpt_SaleRInvoiceB", "  Item Wise Sales Return Summary Report",
     "Item Wise Sales Return Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptGroupSaleRSummary", "frm_rpt_SaleRInvoiceD", "  Group Wise Sales Return Summary Report",
     "Group Wise Sales Return Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemPurchaseSummary", "frm_rpt_PurchaseInvoiceB", "  Item Wise Purchase Summary Report",
     "Item Wise Purchase Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptGroupPurchaseSummary", "frm_rpt_PurchaseInvoiceD", "  Group Wise Purchase Summary Report",
     "Group Wise Purchase Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptSaleSummary", "frm_rpt_SaleInvoice", "  Sales Summary Report", "Sales Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_BillNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "dbc_Cat", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}, {"Summarize A", "Summarize B", "Summarize C"}, 0},
    {"mnuRptSaleRSummary", "frm_rpt_SaleRInvoice", "  Sales Return Summary Report", "Sales Return Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}, {"Sales Summarize Report"}, 0},
    {"mnuRptPurchaseSummary", "frm_rpt_PurchaseInvoice", "  Purchase Summary Report", "Purchase Summary Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}, {"Purchase Summarize Report", "P-Return Summarize Report"}, 0},
    {"mnuRptSaleDipatch", "frm_rpt_SaleInvoiceE", "  Sales Dispatch Report", "Sales Dispatch Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_DeliveredBy", "dbc_Cat", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}, {"Invoice Wise", "Area... Wise"}, 1},
    {"mnuRptSaleRDipatch", "frm_rpt_SaleRInvoiceE", "  Sales Return Dispatch Report", "Sales Return Dispatch Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "dbc_DeliveredBy",
      "txt_From", "txt_To", "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31},
     {"Invoice Wise S-Return Dispatch", "Invoice Wise Final Dispatch Summary ", "Area Wise S-Return Dispatch .....",
      "Area Wise Final Dispatch Summary"},
     2},
    {"mnuRptItemRateList", "frm_rpt_Product", " Item Wise Rate List Report", "Item Wise Rate List Report",
     {"dbc_Group", "dbc_Company", "dbc_Rack", "txt_ItemCode", "dbc_Item", "Cbo_Style", "cmd_Show", "cmd_Close",
      "CRViewer"}},
    {"mnuRptItemStockLedger", "frm_rpt_ProductA", " Item Wise Stock Ledger Report", "Item Wise Stock Ledger Report",
     {"dbc_Session", "dbc_Group", "txt_ItemCode", "dbc_Item", "txt_AccountNo", "dbc_Account", "txt_BatchNo",
      "dtp_From", "dtp_To", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"}},
    {"mnuRptItemStockSummary", "frm_rpt_ProductB", " Item Wise Stock Summary Report", "Item Wise Stock Summary Report",
     {"dbc_Session", "dbc_Group", "dbc_Company", "dbc_Rack", "txt_ItemCode", "dbc_Item", "dtp_From", "dtp_To",
      "Cbo_All", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
    {"mnuRptItemGrossProfit", "frm_rpt_ProductD", " Item Wise Gross Profit Report", "Item Wise Gross Profit Report",
     {"dbc_Group", "dbc_Item", "dbc_Region", "dbc_Area", "txt_AccountNo", "dbc_AccountTitle", "txt_From", "txt_To",
      "dtp_From", "dtp_To", "dbc_BookedBy", "Cbo_Style", "cmd_Show", "cmd_Close", "CRViewer"},
     {2024, 7, 31}},
};

using PrintFolder = PdfPrintFolder;

// The text of the label that names the control (its buddy), empty when none.
QString labelOf(const QWidget* control)
{
    // The search starts at the control's parent and goes down through nested widgets, so the
    // control must have a parent. A label elsewhere on the screen is not found.
    for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label->text();
    }
    return {};
}

// The access letter of a caption ("Sho&w": W), or a null character.
QChar accessLetter(const QString& caption)
{
    // The loop ends one character early because an ampersand at the very end has no letter after
    // it.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] != QLatin1Char('&'))
                return caption[i + 1].toUpper();
            // A doubled ampersand is a literal one, so both characters are passed over. In "A &&
            // &B" this leads to B; without the step the second ampersand would be read as a mark
            // and the space after it returned as the letter.
            ++i;
        }
    }
    return {};
}

// Adds the sign-in to the shared screen session. The tests open one screen at a time into m_screen
// and reach its controls by object name.
class ReportScreenTest : public ReportScreenSession<ReportTest> {
protected:
    void SetUp() override
    {
        // The base must run first, since the sign-in below writes through db().
        ReportScreenSession::SetUp();
        // A skip in the base SetUp returns from that function alone, so control comes back here.
        // Without this check the sign-in would go on after the base had given up.
        if (IsSkipped())
            return;
        // The letters as these tests show them: N refuses the screen, A opens it but refuses
        // printing and export, E allows all of these.
        signInWithLetters(db(), {{kTrialKey, QLatin1Char('E')},
                                 {kSheetKey, QLatin1Char('E')},
                                 {kProfitLossKey, QLatin1Char('E')},
                                 {kBalanceSheetKey, QLatin1Char('E')},
                                 {kLedgerKey, QLatin1Char('E')},
                                 {kCashBookKey, QLatin1Char('E')}});
        QHash<QString, QChar> everyScreen;
        // The table also holds the six keys above, so the last sign-in names the full set of
        // screens, the party lists included.
        for (const ScreenContract& c : kContracts)
            everyScreen.insert(QString::fromLatin1(c.menuKey), QLatin1Char('E'));
        signInWithLetters(db(), everyScreen);
    }
    // Replaces the whole date of a box as a user would. Nothing is pressed afterwards, so the
    // focus stays in the box; a caller that wants to leave it sends Return itself.
    void typeDate(const char* name, const QString& text)
    {
        auto* date = child<ui::DateEdit>(name);
        date->setFocus(Qt::TabFocusReason);
        // Without selecting the old text first, the typed characters would mix with the date
        // already there.
        key(Qt::Key_A, Qt::ControlModifier);
        // The keys go to whichever widget holds the focus, which also works when a box hands its
        // focus to an inner editor.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

// Opens the screens of kContracts one after the other and checks names, Tab order, starting
// values, layout and access letters. Most checks are EXPECTs, so one run reports several faults of
// a screen; a screen that does not open ends the test.
TEST_P(ReportScreenTest, EveryScreenKeepsItsContract)
{
    for (const ScreenContract& c : kContracts) {
        SCOPED_TRACE(c.objectName);
        // The sign-in names this screen's key alone, so the screen is opened under its own right.
        signInWithLetters(db(), {{QString::fromLatin1(c.menuKey), QLatin1Char('E')}});
        ASSERT_TRUE(open(QString::fromLatin1(c.menuKey)));
        EXPECT_EQ(m_screen->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(m_screen->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(child<QLabel>("lbl_Caption")->text(), QString::fromLatin1(c.heading));
        // These parts are common to all the screens, whatever filters they have.
        for (const char* name : {"Img1", "Frame1", "cmd_Show", "cmd_Close", "CRViewer"})
            EXPECT_NE(m_screen->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(child<QPushButton>("cmd_Show")->text(), QStringLiteral("Sho&w"));
        EXPECT_EQ(child<QPushButton>("cmd_Close")->text(), QStringLiteral("&Close"));
        QStringList order;
        // Keeps the listed names in the order in which they are first met. A control that turns up
        // twice in the ring counts once, at its first place, and an unlisted stop between two
        // listed ones does no harm.
        for (QWidget* w : ui::tabOrder(m_screen))
            if (c.focusOrder.contains(w->objectName()) && !order.contains(w->objectName()))
                order << w->objectName();
        EXPECT_EQ(order, c.focusOrder);
        // The decimals, the session and the dates where the screen's
        // configuration lists them, and no such control where it does not.
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(m_screen->objectName());
        // Asks the program's own configuration whether the screen has a filter. The expectations
        // below then follow the configuration, while the focus order comes from the table, so a
        // filter changed in one place and not in the other shows up.
        const auto lists = [&config](reports::Filter f) {
            return std::any_of(config.filters.begin(), config.filters.end(),
                               [f](const reports::FilterSpec& entry) { return entry.filter == f; });
        };
        // A control that the configuration does not list must not exist at all; being hidden would
        // not be enough.
        if (lists(reports::Filter::Decimal))
            EXPECT_EQ(child<QComboBox>("cbo_Decimal")->count(), 3);
        else
            EXPECT_EQ(m_screen->findChild<QWidget*>(QStringLiteral("cbo_Decimal")), nullptr);
        if (lists(reports::Filter::Session))
            EXPECT_EQ(list("dbc_Session")->currentText(), QStringLiteral("2024")) << "the first session is chosen";
        else
            EXPECT_EQ(m_screen->findChild<QWidget*>(QStringLiteral("dbc_Session")), nullptr);
        if (lists(reports::Filter::Dates)) {
            EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), c.from);
            // To starts at the work date on every screen with dates, which is why the table has a
            // column for From alone.
            EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), workDate());
        } else {
            EXPECT_EQ(m_screen->findChild<QWidget*>(QStringLiteral("dtp_From")), nullptr);
        }
        for (const QString& name : c.focusOrder)
            EXPECT_NE(m_screen->findChild<QWidget*>(name), nullptr) << name.toStdString();

        // Each style list stands under its label "Style :".
        for (const char* name : {"Cbo_Style", "cbo_Style", "Cbo_All"}) {
            // The three names are the spellings in use, and a screen may have none of them. A
            // missing list is therefore passed over and not reported.
            if (auto* styles = m_screen->findChild<QComboBox*>(QString::fromLatin1(name))) {
                EXPECT_EQ(labelOf(styles), QStringLiteral("Style :")) << name;
            }
        }
        // Each date box shows a whole date under its label and covers nothing.
        auto* frame = child<QFrame>("Frame1");
        // Direct children only, because geometry() is relative to the parent. The rectangles
        // compared below share Frame1 as their origin; a nested child would bring other
        // coordinates.
        const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const auto& [name, label] : {std::pair{"dtp_From", "From :"}, std::pair{"dtp_To", "To :"}}) {
            auto* date = m_screen->findChild<ui::DateEdit*>(QString::fromLatin1(name));
            if (!date)
                continue;
            // A box narrower than its size hint would cut off part of the date.
            EXPECT_GE(date->width(), date->sizeHint().width()) << name;
            EXPECT_EQ(labelOf(date), QString::fromLatin1(label)) << name;
            for (const QWidget* other : controls) {
                // The box would overlap itself, and hidden controls may lie anywhere, so both are
                // left out.
                if (other == date || !other->isVisible())
                    continue;
                // The message adds the text of a label, since the object name alone may not tell
                // which label is covered.
                EXPECT_FALSE(date->geometry().intersects(other->geometry()))
                        << name << " covers " << other->objectName().toStdString() << " "
                        << (qobject_cast<const QLabel*>(other) ? qobject_cast<const QLabel*>(other)->text()
                                                                : QString())
                               .toStdString();
            }
        }
        // Every control of the panel lies inside it, none under the viewer.
        for (const QWidget* control : controls) {
            if (control->isVisible()) {
                // rect() starts at 0,0 in the panel's own coordinates, the same system as the
                // children's geometry, so no mapping is needed.
                EXPECT_TRUE(frame->rect().contains(control->geometry())) << control->objectName().toStdString();
            }
        }
        // No two captions of the screen, the viewer's among them, share an
        // access letter, and none is the main menu's.
        QHash<QChar, QString> letters;
        QStringList captions;
        // Labels count as well as buttons: Alt with a label's letter moves the focus to its buddy.
        for (const QLabel* label : m_screen->findChildren<QLabel*>())
            captions << label->text();
        for (const QAbstractButton* button : m_screen->findChildren<QAbstractButton*>())
            captions << button->text();
        for (const common::MenuEntry& entry : common::menuTable()) {
            // Entries below the top level are left out, because their letters work only while
            // their menu is open.
            if (entry.kind == common::MenuKind::TopLevel)
                captions << entry.captionText();
        }
        for (const QString& caption : captions) {
            const QChar letter = accessLetter(caption);
            if (letter.isNull())
                continue;
            // For example "Sho&w" claims W and "&Close" claims C; a second caption with either
            // letter fails here and is printed beside the first.
            EXPECT_FALSE(letters.contains(letter))
                << "Alt+" << QString(letter).toStdString() << ": " << letters.value(letter).toStdString() << ", "
                << caption.toStdString();
            letters.insert(letter, caption);
        }
        // Checks who owns P and X, not merely that they are free of clashes. It also proves that
        // the viewer's buttons were among the captions collected above.
        EXPECT_EQ(letters.value(QLatin1Char('P')), QStringLiteral("&Print"));
        EXPECT_EQ(letters.value(QLatin1Char('X')), QStringLiteral("E&xport PDF"));
        // Takes the screen away before the next row opens its own. The guarded pointer m_screen
        // becomes null by itself.
        delete m_screen.data();
    }
    // Alt+P and Alt+X belong to the viewer. A menu entry with the same shortcut would make the key
    // ambiguous, and Qt then triggers neither of the two.
    for (const common::MenuEntry& entry : common::menuTable()) {
        for (const char* taken : {"Alt+P", "Alt+X"})
            EXPECT_NE(entry.shortcutText(), QString::fromLatin1(taken)) << entry.key;
    }
}

// From the filters, Alt+P prints and Alt+X exports the shown report; every
// control the Tab key stops at shows that it has the focus.
TEST_P(ReportScreenTest, TheViewerPrintsAndExportsByItsKeysAndEveryFocusShows)
{
    // Declared before the screen opens so that boxes raised from the start are recorded. The check
    // that the list is empty then covers the whole run up to that point.
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kTrialKey));
    // Show All is ticked first, then Alt+W, the access key of "Sho&w", runs the report while the
    // focus is still on the check box.
    child<QCheckBox>("Chk_OverAll")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    alt(Qt::Key_W);
    ASSERT_NE(m_screen->shownReport(), nullptr);

    PrintFolder folder;
    // The focus is put back on a filter before each key, since the point is that the viewer's keys
    // work from outside the viewer.
    tabTo(QStringLiteral("dbc_Session"));
    alt(Qt::Key_P);
    ASSERT_EQ(folder.files().size(), 1) << "printed from the session list";
    EXPECT_TRUE(pdfText(folder.filePath(folder.files().first())).contains(QStringLiteral("Trial Balance Report")));
    ScriptedFileChooser files;
    const QString saved = folder.filePath(QStringLiteral("trial.pdf"));
    // The answer has to be in place before Alt+X, because the export asks for the file name at
    // once.
    files.answer(saved);
    tabTo(QStringLiteral("dbc_Session"));
    alt(Qt::Key_X);
    EXPECT_TRUE(pdfText(saved).contains(QStringLiteral("Trial Balance Report"))) << "exported from the session list";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

    // Round the whole ring once with Tab: each stop looks different while it
    // has the focus.
    tabTo(QStringLiteral("dbc_Session"));
    // Records the stops of one full round starting at the session list. unseenStops then names
    // those that look the same with and without the focus; the expected list is empty.
    const std::vector<FocusStop> round = tabRound();
    const QStringList stops = stopNames(round);
    EXPECT_EQ(unseenStops(round), QStringList()) << stops.join(QLatin1Char(' ')).toStdString();
    // The preview and the viewer's two buttons must be among the stops. Otherwise the check above
    // could pass simply because they were never visited.
    EXPECT_TRUE(stops.contains(QStringLiteral("ReportPreview"))) << stops.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(stops.contains(QStringLiteral("cmd_Print")) && stops.contains(QStringLiteral("cmd_Export")))
        << stops.join(QLatin1Char(' ')).toStdString();
    key(Qt::Key_Escape);
    // Lets pending events of the closing run. The screen may then be deleted or merely hidden, and
    // both count as closed.
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

// One long path through the trial balance: filters by keys, a run, a larger run with paging,
// print, export and Esc. The later steps depend on the dates and decimals entered earlier, so
// their order matters.
TEST_P(ReportScreenTest, AClerkPrintsTheTrialBalanceFromTheKeyboard)
{
    ScriptedMessages boxes;
    // Enough quiet accounts that Show All needs more than one page.
    for (int i = 0; i < 70; ++i)
        addAccount(130100 + i, 130000);
    ASSERT_TRUE(open(kTrialKey));

    // The session typed in moves the dates to its first and last day.
    ui::DataCombo* sessions = list("dbc_Session");
    // Typing over the selected text must choose the session without a click in the list.
    // hasChoice() tells a real choice from text that merely stands in the box.
    sessions->setFocus(Qt::TabFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2024"));
    EXPECT_TRUE(sessions->hasChoice());
    // To leaves the work date, 31 July, and goes to the last day of the 2024 session.
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 12, 31));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_From"));
    typeDate("dtp_From", QStringLiteral("01-Jul-2024"));
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 1));
    // To before From cannot be set.
    typeDate("dtp_To", QStringLiteral("30-Jun-2024"));
    key(Qt::Key_Return);
    // Checks the rule and not an exact day: 30 June was typed while From is 1 July, so any To from
    // 1 July on is accepted.
    EXPECT_GE(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 1));
    typeDate("dtp_To", QStringLiteral("31-Jul-2024"));
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 31));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("ChK_IncludeBalance"));
    // Space changes the check box, Return moves on. The two Returns pass over Chk_OrderBy, which
    // is left as it was.
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Chk_OverAll"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cbo_Decimal"));
    // Two steps down the list of decimals give the 2.0 expected in parameter 4 below.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);

    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(viewer()->reportSource(), shown);
    // The 70 quiet accounts added above are not listed in this run.
    EXPECT_EQ(shown->rowCount(), 10);
    // This is the raw parameter, with the two spaces that come before the date text.
    EXPECT_EQ(shown->parameter(2).toString(), QStringLiteral("Session : 2024,  From: 01-Jul-2024 To 31-Jul-2024"));
    EXPECT_EQ(shown->parameter(4).toDouble(), 2.0);
    EXPECT_EQ(ui::mainStatusText(), QStringLiteral("Ready..."));
    EXPECT_TRUE(child<QPushButton>("cmd_Show")->isEnabled());

    // Show All, run again with Alt+W, page with the keys.
    child<QCheckBox>("Chk_OverAll")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    alt(Qt::Key_W);
    ASSERT_NE(m_screen->shownReport(), nullptr);
    // The 70 added accounts and the 10 rows of the first run make 80. More than 80 therefore means
    // that Show All also lists other accounts that the first run left out.
    EXPECT_GT(m_screen->shownReport()->rowCount(), 80);
    const int pages = viewer()->pageCount();
    // The paging below proves something only if there is a second page, so a single page stops the
    // test here.
    ASSERT_GT(pages, 1);
    tabTo(QStringLiteral("cmd_Close"));
    // The viewer follows the Close button in the Tab order, and the paging keys act once it has
    // the focus.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("CRViewer"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(viewer()->currentPage(), 2);
    key(Qt::Key_End);
    EXPECT_EQ(viewer()->currentPage(), pages);
    key(Qt::Key_Home);
    EXPECT_EQ(viewer()->currentPage(), 1);

    // Print into the PDF folder and read it back.
    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    // simplified() turns runs of white space and line breaks into single spaces. The caption is
    // therefore expected with one space before "From:" here, unlike in the parameter above.
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Trial Balance Report")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Ali Traders")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Session : 2024, From: 01-Jul-2024 To 31-Jul-2024")));

    // Save as PDF.
    ScriptedFileChooser files;
    // The export goes into the print folder as well, so it is removed or kept together with the
    // printed file.
    const QString saved = folder.filePath(QStringLiteral("trial.pdf"));
    files.answer(saved);
    tabTo(QStringLiteral("cmd_Export"));
    key(Qt::Key_Return);
    const QString exported = pdfText(saved).simplified();
    EXPECT_TRUE(exported.contains(QStringLiteral("Zafar & Sons")));
    // The two decimals chosen before the first run still hold in the exported file.
    EXPECT_TRUE(exported.contains(QStringLiteral("5,875.00")));

    // Esc closes; the status panel gets the date back.
    tabTo(QStringLiteral("dbc_Session"));
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
    // The panel shows the computer's current date, not the work date of the books, in English
    // whatever the locale of the machine.
    EXPECT_EQ(ui::mainStatusText(),
              QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, dd MMMM, yyyy")));
}

TEST_P(ReportScreenTest, TheOwnerPrintsTheProfitAndLossInEitherStyleFromTheKeyboard)
{
    ScriptedMessages boxes;
    // The settings are copied and one field is changed, so the others keep their values. This
    // comes before open, because the list must already show the configured style when the screen
    // appears.
    settings::AppSettings s = settings::appSettings();
    s.gDefaultIncomeReportStyle = QStringLiteral("Style F");
    settings::setAppSettings(s);
    ASSERT_TRUE(open(kProfitLossKey));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Style F")) << "the configured style";

    // The period becomes 1 July to the work date, since To is left alone. The amounts checked in
    // the print depend on it.
    typeDate("dtp_From", QStringLiteral("01-Jul-2024"));
    key(Qt::Key_Return);
    tabTo(QStringLiteral("ChK_IncludeBalance"));
    key(Qt::Key_Space);
    tabTo(QStringLiteral("Cbo_Style"));
    // Style F stands directly below Style A, so one step up reaches the other style and one step
    // down, further on, comes back.
    key(Qt::Key_Up);
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Style A"));
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    // The design name proves which style ran: Style A uses rpt_ProfitAndLossReport2 and Style F
    // uses rpt_ProfitAndLossReport3.
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_ProfitAndLossReport2"));
    EXPECT_EQ(shown->rowCount(), 10);

    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Profit And Loss Report")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Shop Rent")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Net Loss"))) << printed.toStdString();
    // 2,160 less 1,265 is 895. It is printed as a positive amount beside the words "Net Loss".
    EXPECT_TRUE(printed.contains(QStringLiteral("895"))) << "income 1,265 less expenses 2,160";

    // The other style by the keys, run with Alt+W.
    child<QComboBox>("Cbo_Style")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    alt(Qt::Key_W);
    ASSERT_NE(m_screen->shownReport(), nullptr);
    EXPECT_EQ(m_screen->shownReport()->designName(), QStringLiteral("rpt_ProfitAndLossReport3"));
    // An invalid QVariant means that no value stands at number 4.
    EXPECT_EQ(m_screen->shownReport()->parameter(4), QVariant()) << "the second style takes three parameters";
}

// Runs the configured style first and the other one second; the print is taken from the second.
// The viewer must by then hold the new report, or the amounts below would come from the wrong
// design.
TEST_P(ReportScreenTest, TheOwnerPrintsTheBalanceSheetInEitherStyleFromTheKeyboard)
{
    ScriptedMessages boxes;
    settings::AppSettings s = settings::appSettings();
    s.gDefaultBalanceSheetReportStyle = QStringLiteral("Style F");
    settings::setAppSettings(s);
    ASSERT_TRUE(open(kBalanceSheetKey));
    EXPECT_EQ(child<QComboBox>("cbo_Style")->currentText(), QStringLiteral("Style F")) << "the configured style";

    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_NE(m_screen->shownReport(), nullptr);
    // Style F belongs to rpt_BalanceSheetReport6, and the entry above it to
    // rpt_BalanceSheetReport5.
    EXPECT_EQ(m_screen->shownReport()->designName(), QStringLiteral("rpt_BalanceSheetReport6"));

    tabTo(QStringLiteral("cbo_Style"));
    key(Qt::Key_Up);
    alt(Qt::Key_W);
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->designName(), QStringLiteral("rpt_BalanceSheetReport5"));
    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Balance Sheet")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Total Liabilities and Capital"))) << printed.toStdString();
    // 3,580 and 865 make 4,445. The exact count catches a total that is missing as well as one
    // printed too often.
    EXPECT_EQ(printed.count(QStringLiteral("4,445")), 3) << "no decimals chosen; cash 3,580 and Ali Traders 865 against the rest";
}

// The ledger differs from the other screens in one way that shapes this test: Enter in the number
// box runs the report at once when the number names an account.
TEST_P(ReportScreenTest, AClerkPrintsACustomersLedgerFromTheKeyboard)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kLedgerKey));
    EXPECT_EQ(focused(), QStringLiteral("txt_AccountNo"));
    EXPECT_EQ(child<QComboBox>("Cbo_Style")->currentText(), QStringLiteral("Ledger A"));

    // Nothing chosen: Enter goes to the list, and Show is refused.
    key(Qt::Key_Return);
    // Without a number Enter does not run anything; it offers the list of titles instead.
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    tabTo(QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    // Message texts are compared letter by letter, so the unusual spelling is part of what is
    // expected.
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Account Title To View its Transactions."));
    EXPECT_EQ(m_screen->shownReport(), nullptr);

    // The customer's number and Enter run the ledger at once.
    tabTo(QStringLiteral("txt_AccountNo"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("130002"));
    // The title is chosen while the number is being typed, before Enter is pressed.
    EXPECT_EQ(list("dbc_AccountTitle")->currentText(), QStringLiteral("Ali Traders Saddar"));
    key(Qt::Key_Return);
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rowCount(), 5);
    // The opening balance at 1 July. The same parameter is 1,185 once the period begins on 6 July,
    // so 685 net was added from 1 to 5 July.
    EXPECT_DOUBLE_EQ(shown->parameter(3).toDouble(), 500);
    EXPECT_EQ(shown->parameter(4).toString(),
              QStringLiteral("Account Title : 130002 - Ali Traders Saddar,  From: 01-Jul-2024 To 31-Jul-2024"));
    // The run leaves the focus on Show, where a further Enter would repeat it.
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));

    // Enter through the filters to Show: a week, two decimals.
    tabTo(QStringLiteral("dbc_Session"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_From"));
    // The day stepped with the arrow keys: From to the 6th, To back to the 12th.
    key(Qt::Key_Home);
    // Five steps up from the 1st reach the 6th.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_To"));
    key(Qt::Key_Home);
    // Nineteen steps down from the 31st reach the 12th. This relies on To still being the work
    // date after From was changed.
    for (int i = 0; i < 19; ++i)
        key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cbo_Decimal"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    // The dates are checked after the focus has gone through the remaining filters, so a later
    // change made by leaving a box would be seen too.
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 6));
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2024, 7, 12));
    key(Qt::Key_Return);
    // The report is fetched again; the old pointer belongs to the first run.
    shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rowCount(), 3);
    EXPECT_DOUBLE_EQ(shown->parameter(3).toDouble(), 1185);
    EXPECT_DOUBLE_EQ(shown->parameter(5).toDouble(), 2);

    // Print into the PDF folder and read it back.
    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Account Ledger Report")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Opening Balance")));
    EXPECT_TRUE(printed.contains(QStringLiteral("1,185.00")));
    // The customer's balance of 865 is also the amount that the balance sheet test counts for Ali
    // Traders.
    EXPECT_TRUE(printed.contains(QStringLiteral("865.00")));

    // The focus goes back to a filter first, so Esc is tried from the box where the work on this
    // screen begins.
    tabTo(QStringLiteral("txt_AccountNo"));
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

TEST_P(ReportScreenTest, TheCashierPrintsTheCashBookFromTheKeyboard)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kCashBookKey));
    // The screen starts with all vouchers, so the box has to be cleared below to get the cash
    // book.
    EXPECT_TRUE(child<QCheckBox>("ChK_AllVouchers")->isChecked());
    tabTo(QStringLiteral("dbc_Session"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dtp_From"));
    // The screen opens on the single day 31 July. Nineteen steps down on the day part bring From
    // to 12 July, while To stays.
    key(Qt::Key_Home);
    for (int i = 0; i < 19; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 7, 12));
    // The first Return leaves From, the second leaves To.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("ChK_AllVouchers"));
    key(Qt::Key_Space);   // the cash vouchers only: the cash book
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cbo_Decimal"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rowCount(), 2);
    // The title is checked after the box has been cleared, together with the row count, since both
    // belong to the run with cash vouchers only.
    EXPECT_EQ(shown->reportTitle(), QStringLiteral("Cash Book Report"));
    EXPECT_DOUBLE_EQ(shown->parameter(4).toDouble(), 4780);

    PrintFolder folder;
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    ASSERT_EQ(folder.files().size(), 1);
    const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("Cash Book Report")));
    // The same cash amount of 3,580 stands in the balance sheet test, so the two reports must
    // agree on it.
    EXPECT_TRUE(printed.contains(QStringLiteral("3,580")));

    // Esc is pressed without going back to a filter first; it has to close the screen from where
    // printing left the focus.
    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
}

TEST_P(ReportScreenTest, EveryClosingZeroStopsTheRunAndKeepsTheShownReport)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kTrialKey));
    // A first successful run gives the viewer something to keep. Without it the test could not
    // tell a kept report from an empty viewer.
    child<QPushButton>("cmd_Show")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    const report::Report* first = m_screen->shownReport();
    ASSERT_NE(first, nullptr);
    // A period of another year: nothing moves, nothing to list.
    typeDate("dtp_From", QStringLiteral("01-Jan-2023"));
    typeDate("dtp_To", QStringLiteral("31-Jan-2023"));
    // An account can have a closing balance without any movement if it has an opening one. Setting
    // these to zero leaves nothing but zeros for January 2023.
    db().exec(QStringLiteral("UPDATE SessionBalances SET OpeningBal = 0"));
    alt(Qt::Key_W);
    // Exactly one box is expected: the run must stop at the message and not go on to raise
    // another.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, QStringLiteral("No Data Found To Preview Report...."));
    EXPECT_EQ(boxes.boxes().first().title, QStringLiteral("Preview Report"));
    // Compares addresses, so the screen must hold the very same report and not a new one with
    // equal contents.
    EXPECT_EQ(m_screen->shownReport(), first) << "the viewer keeps what it showed";
    EXPECT_EQ(viewer()->reportSource(), first);
    EXPECT_EQ(ui::mainStatusText(), QStringLiteral("Ready..."));
}

TEST_P(ReportScreenTest, RefusalsAndFailuresLeaveTheScreenUsable)
{
    // Three runs follow each other on one screen: one refused for a missing session, one broken by
    // the database, and one that succeeds. Each must leave the screen in a state from which the
    // next can start.
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kTrialKey));
    // No session: a typed text that names none, left by Enter.
    ui::DataCombo* sessions = list("dbc_Session");
    sessions->setFocus(Qt::TabFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    // "20x" begins like a session but matches none. The text may stand while it is typed; leaving
    // the box by Return clears it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20x"));
    key(Qt::Key_Return);
    EXPECT_TRUE(sessions->currentText().isEmpty()) << "a list left with nothing chosen is emptied";
    alt(Qt::Key_W);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select A Valid Session To View its Transactions."));
    // (The screen's own focus: a completion list of the session box may stand
    // as the active window on the headless platform.)
    EXPECT_EQ(ui::controlOf(m_screen->focusWidget())->objectName(), QStringLiteral("dbc_Session"));
    // The refusal comes before any report is made, so the viewer is still empty.
    EXPECT_EQ(m_screen->shownReport(), nullptr);

    // A database error during a run.
    sessions->setBoundValue(session());
    // Drops the refusal recorded above, so that the count below is of the database error alone.
    boxes.clear();
    // Renaming the table makes the queries on it fail while its rows stay intact. Giving the name
    // back is then enough for the last run to work.
    db().exec(QStringLiteral("ALTER TABLE SessionBalances RENAME TO SessionBalancesAway"));
    alt(Qt::Key_W);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().kind, ScriptedMessages::Kind::Critical);
    EXPECT_EQ(boxes.boxes().first().title, QStringLiteral("Error occured"));
    EXPECT_EQ(ui::mainStatusText(), QStringLiteral("Ready..."));
    // Show has to be usable again after an error, not only after a normal end; otherwise the user
    // could not retry.
    EXPECT_TRUE(child<QPushButton>("cmd_Show")->isEnabled());
    db().exec(QStringLiteral("ALTER TABLE SessionBalancesAway RENAME TO SessionBalances"));
    boxes.clear();
    alt(Qt::Key_W);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_NE(m_screen->shownReport(), nullptr) << "the next run works";
}

// The number box and the list of groups follow each other: a typed number chooses in the list, and
// a choice in the list writes the number. The test goes through both directions and through a
// number that matches nothing.
TEST_P(ReportScreenTest, TheSubsidiarySheetFollowsTheTypedGroupNumber)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kSheetKey));
    ui::DataCombo* groups = list("dbc_AccountTitle");
    QLineEdit* number = box("txt_AccountNo");
    EXPECT_TRUE(groups->hasChoice()) << "the first group by title";
    EXPECT_EQ(number->text(), groups->boundText());

    // A number that is no group chooses nothing; Enter goes to the list.
    type(number, QStringLiteral("12ab"));
    // The group that was chosen when the screen opened must be dropped. If it stayed, Show would
    // run for a group that the box no longer names.
    EXPECT_FALSE(groups->hasChoice());
    EXPECT_EQ(number->text(), QStringLiteral("12ab")) << "the box is never rewritten while typed in";
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    alt(Qt::Key_W);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Pleases Select A Valid Account Title To View its Transactions."));
    // The refusal puts the focus on the list, where the missing choice can be made.
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));

    // The text is read as a number, so the leading zero still finds 130000. The box keeps the
    // zero, because it is not rewritten from the list while it is typed in.
    type(number, QStringLiteral("0130000"));
    EXPECT_EQ(groups->boundValue().toLongLong(), 130000);
    EXPECT_EQ(number->text(), QStringLiteral("0130000"));
    key(Qt::Key_Return);
    // Here Enter only moves to Show, and a second Enter is needed to run. The account ledger
    // screen runs at the first.
    EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
    boxes.clear();
    key(Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    // Only the accounts of the chosen group are listed, here the single customer 130002.
    EXPECT_EQ(shown->rowCount(), 1);
    EXPECT_EQ(shown->data().value(0, QStringLiteral("AccountNo")).toLongLong(), 130002);
    EXPECT_EQ(shown->parameter(2).toString(),
              QStringLiteral("Session : 2024, Group : Customers,  From: 01-Jan-2024 To 31-Jul-2024"));
    // The report keeps the title of the plain trial balance, although the screen's heading is
    // "Trial Balance Selected".
    EXPECT_EQ(shown->reportTitle(), QStringLiteral("Trial Balance Report"));

    // Choosing in the list itself writes the number into the box.
    groups->setFocus(Qt::TabFocusReason);
    key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Suppliers"));
    // The choice was made by typing the title, so the box must take the number from the list and
    // not from the keys.
    EXPECT_EQ(number->text(), QStringLiteral("230000"));
}

TEST_P(ReportScreenTest, RightsGateTheScreenAndItsPrinting)
{
    ScriptedMessages boxes;
    // The right is checked when the screen is opened, so no screen may appear and the refusal text
    // must be shown.
    signInWithLetters(db(), {{kTrialKey, QLatin1Char('N')}});
    EXPECT_FALSE(open(kTrialKey));
    EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

    // Allowed without PRINT: the report shows, Print and Export are refused.
    signInWithLetters(db(), {{kTrialKey, QLatin1Char('A')}});
    boxes.clear();
    ASSERT_TRUE(open(kTrialKey));
    alt(Qt::Key_W);
    ASSERT_NE(m_screen->shownReport(), nullptr);
    PrintFolder folder;
    ScriptedFileChooser files;
    // The answer is prepared before the refusals. A refused export must not use it up, since the
    // last export of this test relies on it still waiting.
    files.answer(folder.filePath(QStringLiteral("refused.pdf")));
    tabTo(QStringLiteral("cmd_Print"));
    key(Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
    tabTo(QStringLiteral("cmd_Export"));
    key(Qt::Key_Return);
    // Covers both refusals at once, because the export was also to be written into this folder.
    EXPECT_TRUE(folder.files().isEmpty());
    EXPECT_EQ(boxes.boxes().size(), 2);

    // The right given while the screen is open counts at the next action.
    signInWithLetters(db(), {{kTrialKey, QLatin1Char('E')}});
    // The focus is still on the export button, so the same key that was refused before now
    // succeeds. The right must therefore be read at the action and not remembered from the
    // opening.
    key(Qt::Key_Return);
    // The single file is the export under the prepared name; nothing is left over from the refused
    // print.
    EXPECT_EQ(folder.files(), QStringList{QStringLiteral("refused.pdf")});
}

// The party lists: a style chosen, the filters keyed in with Enter from one to
// the next, "Sho&w", the report printed and read back, Esc to close.
TEST_P(ReportScreenTest, EachPartyListIsFilteredShownAndPrintedFromTheKeyboard)
{
    // The two salesmen get phones that differ at the start, so "0300" has one to find, 240001, and
    // one to leave out, 240002.
    db().exec(QStringLiteral("UPDATE Accounts SET Phone = '0300-777' WHERE AccountNo = 240001"));
    addAccount(240002, 240000);
    db().exec(QStringLiteral("UPDATE Accounts SET Phone = '042-999' WHERE AccountNo = 240002"));
    struct Case {
        QString menuKey;
        // How many steps down from the style shown at the opening. The design name below proves
        // that the right entry was reached.
        int styleDowns;
        QString region, account, phone;   // typed where not empty
        const char* design;
        int rows;
        // Compared with the raw parameter, so the customers' text keeps two spaces before "From:",
        // while the printed form has one. It is empty for the salesmen although a phone is typed:
        // that filter narrows the rows and leaves no trace in the caption.
        const char* caption;
        QStringList printed;
    };
    const Case cases[] = {
        {kCustomerListKey, 1, "North", "130002", {}, "rpt_CustomerListA", 1,
         "Region: North,  From: 01-Jan-2024 To 31-Jul-2024",
         {"Customers Balance List Report", "Ali Traders", "865.00", "Region: North, From: 01-Jan-2024 To 31-Jul-2024"}},
        {kSalesmanListKey, 0, {}, {}, "0300", "rpt_CustomerList", 1, "",
         {"Salesmans List Report", "Saleem", "0300-777"}},
        {kSupplierListKey, 4, {}, {}, {}, "rpt_AreaWiseDetail", 1, "",
         {"Suppliers Balance List Report", "Zafar & Sons", "2,340.00", "Grand Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuKey.toStdString());
        ScriptedMessages boxes;
        ASSERT_TRUE(open(c.menuKey));
        // The focus starts on the title list, not on the region that comes first in the Tab order.
        EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle")) << "the activation focus";
        // The style is chosen before the filters, because Enter on a known account number goes
        // straight to Show and would pass the style list by.
        tabTo(QStringLiteral("Cbo_Style"));
        for (int i = 0; i < c.styleDowns; ++i)
            key(Qt::Key_Down);
        tabTo(QStringLiteral("dbc_Region"));
        if (!c.region.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), c.region);
        // Enter moves on whether or not a region was typed; an empty filter does not hold the user
        // back.
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("dbc_Area"));
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), QStringLiteral("txt_AccountNo"));
        // There are two ways to Show. With an account number the remaining filters are passed
        // over; without one the path goes through the title, the phone and the cell number to the
        // style.
        if (!c.account.isEmpty()) {
            QTest::keyClicks(QApplication::focusWidget(), c.account);
            key(Qt::Key_Return);
            EXPECT_EQ(focused(), QStringLiteral("cmd_Show")) << "a chosen party goes straight to Show";
        } else {
            key(Qt::Key_Return);
            EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle")) << "nothing chosen: to the list";
            // Tab is used to leave the title list, since nothing is chosen in it. An empty phone
            // then types nothing, so the suppliers take the same path without a filter.
            key(Qt::Key_Tab);
            EXPECT_EQ(focused(), QStringLiteral("txt_Phone"));
            QTest::keyClicks(QApplication::focusWidget(), c.phone);
            key(Qt::Key_Return);
            EXPECT_EQ(focused(), QStringLiteral("txt_CellNo"));
            key(Qt::Key_Return);
            EXPECT_EQ(focused(), QStringLiteral("Cbo_Style"));
            key(Qt::Key_Return);
            EXPECT_EQ(focused(), QStringLiteral("cmd_Show"));
        }
        key(Qt::Key_Return);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        const report::Report* shown = m_screen->shownReport();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->designName(), QString::fromLatin1(c.design));
        EXPECT_EQ(shown->rowCount(), c.rows);
        EXPECT_EQ(shown->parameter(2).toString(), QString::fromLatin1(c.caption));

        PrintFolder folder;
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        ASSERT_EQ(folder.files().size(), 1);
        const QString printed = pdfText(folder.filePath(folder.files().first())).simplified();
        // The texts are looked for one by one, so the test does not depend on where the design
        // places them on the page.
        for (const QString& text : c.printed)
            EXPECT_TRUE(printed.contains(text)) << text.toStdString() << " in " << printed.toStdString();

        tabTo(QStringLiteral("txt_Phone"));
        key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(m_screen.isNull() || !m_screen->isVisible());
        // Removes a screen that was closed but perhaps not yet deleted, so the next list opens
        // afresh. Deleting a null pointer does nothing.
        delete m_screen.data();
    }
}

TEST_P(ReportScreenTest, RightsGateThePartyListsAndTheirPrinting)
{
    // The three lists go through the same two stages: refused altogether with N, then shown but
    // not printed with A. Each list gets its own record of messages, so a refusal of one cannot
    // count for the next.
    for (const QString& menuKey : {kCustomerListKey, kSalesmanListKey, kSupplierListKey}) {
        SCOPED_TRACE(menuKey.toStdString());
        ScriptedMessages boxes;
        signInWithLetters(db(), {{menuKey, QLatin1Char('N')}});
        EXPECT_FALSE(open(menuKey));
        EXPECT_EQ(boxes.lastText(), settings::administrationRefusalText());

        signInWithLetters(db(), {{menuKey, QLatin1Char('A')}});
        boxes.clear();
        ASSERT_TRUE(open(menuKey));
        // Run without any filter: the report must appear, which shows that the right to print is
        // separate from the right to look.
        alt(Qt::Key_W);
        ASSERT_NE(m_screen->shownReport(), nullptr);
        PrintFolder folder;
        tabTo(QStringLiteral("cmd_Print"));
        key(Qt::Key_Return);
        EXPECT_EQ(boxes.lastText(), ui::rightsRefusalText(ui::RightsAction::Print));
        // The message alone would not prove the refusal; the empty folder shows that nothing was
        // printed all the same.
        EXPECT_TRUE(folder.files().isEmpty());
        delete m_screen.data();
    }
}

// The customers' dates are not tied to each other and change only the caption.
TEST_P(ReportScreenTest, TheCustomersDatesChangeTheCaptionAndNothingElse)
{
    ScriptedMessages boxes;
    ASSERT_TRUE(open(kCustomerListKey));
    alt(Qt::Key_W);
    ASSERT_NE(m_screen->shownReport(), nullptr);
    // The number is kept and not the report, because the second run below replaces what the screen
    // shows.
    const int rows = m_screen->shownReport()->rowCount();
    // To a year back, before From; then From a few days on: neither moves the other.
    tabTo(QStringLiteral("dtp_To"));
    // End goes to the last part of the date, the year, so one step down turns 31 July 2024 into 31
    // July 2023.
    key(Qt::Key_End);
    key(Qt::Key_Down);
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2023, 7, 31)) << "To may stand before From";
    tabTo(QStringLiteral("dtp_From"));
    // Home goes to the day, and five steps up turn 1 January into 6 January. To stays in 2023 even
    // after Return leaves the box, unlike on the trial balance, where To is held at From or later.
    key(Qt::Key_Home);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(child<ui::DateEdit>("dtp_From")->date(), QDate(2024, 1, 6));
    EXPECT_EQ(child<ui::DateEdit>("dtp_To")->date(), QDate(2023, 7, 31));
    alt(Qt::Key_W);
    const report::Report* shown = m_screen->shownReport();
    ASSERT_NE(shown, nullptr);
    // An inverted period would leave no rows if the dates took part in the selection, so an equal
    // count shows that they do not.
    EXPECT_EQ(shown->rowCount(), rows);
    // The dates are written as they stand, the later one first. No other filter is set, so the
    // caption begins with the space of the date text.
    EXPECT_EQ(shown->parameter(2).toString(), QStringLiteral(" From: 06-Jan-2024 To 31-Jul-2023"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Tests written with TEST_P run only for the parameters their suite is instantiated with, so the
// suite has to be named here once, after its tests.
ORVEX_DB_TEST(ReportScreenTest);

} // namespace
} // namespace orvex::test
