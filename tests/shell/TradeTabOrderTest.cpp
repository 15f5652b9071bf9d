// The order Tab and Enter take through every trade document screen: its
// header, entry line, grid, totals (read-only ones included, where the
// screen has them as stops), commands and print options, and a layout on
// which that order reads left to right, row by row.
#include "TradeMenuSession.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvex::test {
namespace {

using S = settings::AppSettings;

QStringList names(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// One screen: the menu entry and setting that open it, and the stops Tab
// makes once round it while a new document is typed, from its first.
struct TabCase {
    const char* menuKey;
    TradeMenuSession::Setting set;
    const char* screen;
    QStringList ring;
};

const char* const kStandardLine = "txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Bonus txt_Rate txt_STaxPercent "
                                  "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid ";
const char* const kPackLine = "txt_ItemCode dbc_Item txt_BatchNo dtp_ExpDate txt_Packs txt_Lose txt_Bonus "
                              "txt_PackRate txt_STaxPercent txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid ";

QStringList ring(std::initializer_list<const char*> parts)
{
    QString text;
    for (const char* part : parts)
        text += QString::fromLatin1(part) + QLatin1Char(' ');
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::vector<TabCase> tabCases()
{
    const auto sale = [](int variant) { return [variant](S& s) { s.gDefaultSaleVoucher = variant; }; };
    const auto purchase = [](int variant) { return [variant](S& s) { s.gDefaultPurchaseVoucher = variant; }; };
    const char* walkInHeader = "txt_VNo txt_AccountNo dbc_Account dbc_BookedBy dbc_DeliveredBy dtp_Date txt_BillNo "
                               "txt_CustomerName txt_FatherName dbc_Cat ";
    const char* saleOptions = "cmd_New chk_AutoPrint cbo_PrintStyle Chk_HideCompany Chk_HidePrvsBalance cmd_Close";
    const char* plainOptions = "cmd_New chk_AutoPrint cbo_PrintStyle cmd_Close";
    return {
        {"mnuSaleInvoice", sale(0), "frm_SalesInvoice",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans",
               kStandardLine,
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess txt_InvDiscAmount "
               "txt_ItemDiscount txt_NetAmount txt_CashPaid txt_Currency",
               saleOptions})},
        {"mnuSaleInvoice", sale(2), "frm_SalesInvoice3",
         ring({walkInHeader, kStandardLine,
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_ItemDiscount "
               "txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Currency",
               saleOptions})},
        {"mnuSaleInvoice", sale(3), "frm_SalesInvoice4",
         ring({walkInHeader, kStandardLine,
               "txt_SUMQty txt_SumAmount txt_Expense txt_SumTax txt_GrossAmount txt_SumItemDisc txt_InvDiscPercent "
               "txt_InvDiscAmount txt_NetAmount txt_Currency",
               saleOptions, "txt_SUMNetTotal"})},
        // The read-only totals are no tab stops here; the print options are
        // visited in their own order.
        {"mnuSaleInvoice", sale(1), "frm_SalesInvoice2",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks", kPackLine,
               "txt_Expense txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid",
               "cmd_New chk_AutoPrint Chk_HidePrvsBalance Chk_AutoHideCompanyName Chk_HideRate cbo_PrintStyle "
               "cmd_Close"})},
        {"mnuSaleReturn", sale(0), "frm_SalesReturn",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks dbc_BookedBy dbc_DeliveredBy txt_BillNo dbc_Trans "
               "txt_SVNo Cmd_GoSV",
               kStandardLine,
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_AddLess txt_InvDiscAmount "
               "txt_ItemDiscount txt_NetAmount txt_CashPaid",
               saleOptions})},
        {"mnuSaleReturn", sale(2), "frm_SalesReturn3",
         ring({walkInHeader, kStandardLine,
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_ItemDiscount "
               "txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_Currency",
               saleOptions})},
        {"mnuSaleReturn", sale(3), "frm_SalesReturn4",
         ring({walkInHeader, kStandardLine,
               "txt_SUMQty txt_SumAmount txt_Expense txt_SumTax txt_GrossAmount txt_SumItemDisc txt_InvDiscPercent "
               "txt_InvDiscAmount txt_NetAmount txt_Currency",
               saleOptions, "txt_SUMNetTotal"})},
        {"mnuSaleReturn", sale(1), "frm_SalesReturn2",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV",
               "txt_ItemCode dbc_Item txt_BatchNo txt_Packs txt_Lose txt_Bonus txt_PackRate txt_STaxPercent "
               "txt_DiscPercent cmd_AddEntry cmd_ClearEntry Grid",
               "txt_NetQty txt_TotalAmount txt_STaxAmount txt_Expense txt_GrossAmount txt_ItemDiscount "
               "txt_InvDiscPercent txt_InvDiscAmount txt_NetAmount txt_CashPaid txt_Balance",
               saleOptions})},
        {"mnuPurchaseInvoice", purchase(0), "frm_PurchaseInvoice",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks", kStandardLine, "txt_Expense txt_InvDiscAmount",
               plainOptions, "txt_STaxAmount txt_ItemDiscount"})},
        {"mnuPurchaseInvoice", purchase(2), "frm_PurchaseInvoice3",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks",
               "txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_FAT txt_Rate txt_STaxPercent txt_DiscPercent "
               "cmd_AddEntry cmd_ClearEntry Grid",
               "txt_TotalItems txt_TotalAmount txt_Expense txt_GrossAmount txt_InvDiscAmount txt_NetAmount "
               "txt_CashPaid",
               plainOptions, "txt_STaxAmount txt_ItemDiscount"})},
        {"mnuPurchaseInvoice", purchase(1), "frm_PurchaseInvoice2",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks", kPackLine,
               "txt_Expense txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid", plainOptions})},
        {"mnuPurchaseReturn", purchase(0), "frm_PurchaseReturn",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV", kStandardLine,
               "txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount txt_InvDiscAmount "
               "txt_ItemDiscount txt_NetAmount txt_CashPaid",
               plainOptions})},
        {"mnuPurchaseReturn", purchase(1), "frm_PurchaseReturn2",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks txt_SVNo Cmd_GoSV", kPackLine,
               "txt_Expense txt_InvDiscPercent txt_InvDiscAmount txt_CashPaid", plainOptions})},
        {"mnuSaleOrder", {}, "frm_SalesOrder",
         ring({"dtp_Date txt_AccountNo dbc_Account dbc_BookedBy txt_Remarks",
               "txt_ItemCode dbc_Item txt_Qty txt_Rate cmd_AddEntry cmd_ClearEntry Grid", "txt_NetQty txt_TotalAmount",
               plainOptions})},
        // No box of the totals column is a tab stop; Without Rate follows Close.
        {"mnuStockReceive", {}, "frm_StockReceive",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks txt_RefNo",
               "txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Rate cmd_AddEntry cmd_ClearEntry Grid", plainOptions,
               "Chk_Rate"})},
        {"mnuStockIssue", {}, "frm_StockIssue",
         ring({"dtp_Date txt_AccountNo dbc_Account txt_Remarks txt_RefNo",
               "txt_ItemCode dbc_Item txt_BatchNo txt_Qty txt_Rate cmd_AddEntry cmd_ClearEntry Grid", plainOptions,
               "Chk_Rate"})},
    };
}

// The controls a clerk leaves by Tab: the focus stops once round from the
// focused control, rotated to start at `first`.
QStringList tabRing(const QString& first)
{
    QStringList stops;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; start && i < 120; ++i) {
        QWidget* here = QApplication::focusWidget();
        stops << focused();
        keyToWindow(Qt::Key_Tab);
        if (QApplication::focusWidget() == here || QApplication::focusWidget() == start)
            break;
    }
    const qsizetype at = stops.indexOf(first);
    return at < 0 ? stops : stops.mid(at) + stops.mid(0, at);
}

// Where `next` stands from `before` when it reads on from it: to its right,
// or on a lower row. Empty when it does.
QString readsOn(QWidget* screen, const QString& before, const QString& next)
{
    const auto* a = screen->findChild<QWidget*>(before);
    const auto* b = screen->findChild<QWidget*>(next);
    if (!a || !b)
        return {};
    const QRect ra(a->mapTo(screen, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(screen, QPoint(0, 0)), b->size());
    if (rb.left() >= ra.right() - 1 || rb.top() >= ra.bottom() - 1)
        return {};
    return QStringLiteral("%1 (%2,%3) back from %4 (%5,%6)")
        .arg(next)
        .arg(rb.left())
        .arg(rb.top())
        .arg(before)
        .arg(ra.left())
        .arg(ra.top());
}

// Each pair of the run of controls that does not read on.
QStringList jumpsBack(QWidget* screen, const QStringList& run)
{
    QStringList jumps;
    for (qsizetype i = 1; i < run.size(); ++i)
        if (const QString jump = readsOn(screen, run[i - 1], run[i]); !jump.isEmpty())
            jumps << jump;
    return jumps;
}

class TradeTabOrderTest : public TradeMenuSession {};

// Each screen's stops once round while a new document is typed, in the
// order its layout shows them: the header row by row, the line, the grid,
// the totals column top to bottom, the commands, the print options and
// Close in their own row.
TEST_P(TradeTabOrderTest, TabVisitsEveryTradeScreenInItsOrderAndTheLayoutReadsOn)
{
    for (const TabCase& c : tabCases()) {
        SCOPED_TRACE(c.screen);
        ScriptedMessages boxes;
        QWidget* screen = startNewOn(c.menuKey, c.set, c.screen, boxes);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->findChild<QWidget*>(QStringLiteral("txt_ItemCode"))->isVisible());

        const QStringList stops = tabRing(c.ring.first());
        EXPECT_EQ(stops, c.ring) << stops.join(QLatin1Char(' ')).toStdString();

        // The header and the commands with their options read on as Tab goes.
        const qsizetype line = c.ring.indexOf(QStringLiteral("txt_ItemCode"));
        EXPECT_EQ(jumpsBack(screen, c.ring.mid(0, line)), QStringList());
        QStringList commands = names("cmd_First cmd_Previous cmd_Next cmd_Last cmd_New cmd_Edit cmd_Delete cmd_Search "
                                     "cmd_Print");
        const qsizetype options = c.ring.indexOf(QStringLiteral("cmd_New")) + 1;
        commands << c.ring.mid(options, c.ring.indexOf(QStringLiteral("cmd_Close")) - options + 1);
        EXPECT_EQ(jumpsBack(screen, commands), QStringList());
        leave(boxes);
    }
}

// A read-only total is reached by Tab and lets its figure be selected, but
// takes no typing; browsing, the boxes typed only while entering are
// read-only stops too, and the Add/Less box, disabled, is none.
TEST_P(TradeTabOrderTest, AReadOnlyTotalTakesTheFocusAndRefusesTyping)
{
    ScriptedMessages boxes;
    QWidget* screen = openByMenu(QStringLiteral("mnuSaleInvoice"));
    ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
    startNew();
    QLineEdit* net = box(screen, "txt_NetAmount");
    for (int i = 0; i < 60 && focused() != u"txt_NetAmount"; ++i)
        keyToWindow(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("txt_NetAmount"));
    const QString figure = net->text();
    EXPECT_EQ(net->selectedText(), figure);
    typeKeys(QStringLiteral("9"));
    EXPECT_EQ(net->text(), figure);
    leave(boxes);

    screen = openByMenu(QStringLiteral("mnuSaleInvoice"));
    ASSERT_NE(screen, nullptr);
    screen->findChild<QWidget*>(QStringLiteral("txt_NetQty"))->setFocus(Qt::OtherFocusReason);
    const QStringList browsing = tabRing(QStringLiteral("txt_NetQty"));
    EXPECT_EQ(browsing.mid(0, 10), names("txt_NetQty txt_TotalAmount txt_Expense txt_STaxAmount txt_GrossAmount "
                                         "txt_InvDiscAmount txt_ItemDiscount txt_NetAmount txt_CashPaid txt_Currency"));
    EXPECT_FALSE(browsing.contains(QStringLiteral("txt_AddLess")));
    EXPECT_TRUE(box(screen, "txt_Expense")->isReadOnly());
    keyToWindow(Qt::Key_Escape);
}

ORVEX_DB_TEST(TradeTabOrderTest);

} // namespace
} // namespace orvex::test
