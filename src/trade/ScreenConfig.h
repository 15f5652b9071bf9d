#pragma once

#include "DocKind.h"
#include "DocumentStore.h"
#include "LineGrid.h"
#include "LineModels.h"
#include "PrintFamilies.h"
#include "Totals.h"
#include "platform/ui/RecordEntryScreen.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>
#include <utility>

namespace orvex::db {
class Connection;
}

namespace orvex::trade {

// What a typed key may make of a box's text.
enum class BoxFilter { None, Strict, PointTolerant };

struct TextField {
    QString caption;
    int maxLength = 0;
    BoxFilter filter = BoxFilter::None;
};

// The fourth chooser of the header, stored in TransID.
enum class FourthChooser { None, Transporter, Category };

// The accounts the party chooser lists.
enum class PartyList { CustomersAndSuppliers, AnyDetailAccount };

// What a return takes from the invoice it is loaded from, beyond its date,
// party and lines.
struct SourceFields {
    bool expense = true;
    bool billAndPeople = false;     // BillNo, BookedByID, DeliveredByID, TransID
    bool addLess = false;
    bool invoiceDiscount = false;   // InvDiscPercent and InvDiscount
    bool cash = false;
};

// The invoice a return is loaded from: its number in txt_SVNo, "Load" in Cmd_GoSV.
struct SourceConfig {
    QString caption = QStringLiteral("PV.No :");
    QString loadCaption = QStringLiteral("Load");
    DocKindId kind = DocKindId::PurchaseInvoice;   // whose prefix names the invoices
    QString invalidMessage = QStringLiteral("Invalid or Missing Purchase Voucher No...");
    QString listCaption = QStringLiteral("Purchase Invoices");   // the pick among same-numbered invoices
    SourceFields fields;
};

struct HeaderConfig {
    QString dateCaption = QStringLiteral("Date :");
    QString partyCaption = QStringLiteral("Customer Party Name :-");
    QString partyNumberCaption;         // a caption of its own over txt_AccountNo; empty: the party's spans both
    PartyList parties = PartyList::CustomersAndSuppliers;
    bool salesmen = false;              // dbc_BookedBy and dbc_DeliveredBy
    bool requireBookedBy = false;
    bool requireDeliveredBy = false;
    bool licenceLabel = false;          // lbl_Lisc
    FourthChooser fourth = FourthChooser::None;
    std::optional<TextField> billNo;
    bool remarksBox = true;             // false: the remarks are the base remark
    bool jumpWhileEntering = false;     // txt_VNo and cmd_GO stay enabled in entry modes
    // txt_VNo stays a focus stop while entering, read-only (the jump itself
    // works in browse mode only): where Esc takes the focus on some screens.
    bool numberStopWhileEntering = false;
    // The walk-in names (CustomerName, FatherName), captioned per screen.
    std::optional<TextField> customerName;
    std::optional<TextField> fatherName;
    QStringList focusOrder;             // the header's controls in tab order
    // The header's rows, top to bottom, each its cells left to right, named
    // by their first control: "txt_VNo" is the number with its jump button,
    // "txt_AccountNo" the party's number with its chooser (alone when the
    // number has a caption of its own, then "dbc_Account" is a cell too),
    // "txt_SVNo" the source number with Load unless "Cmd_GoSV" is a cell of
    // its own; "lbl_Balance" and "lbl_Lisc" are the party's labels. Laid so
    // that the focus order reads on: left to right, row by row.
    QList<QStringList> rows;
    // Focus: after F1 or Enter in the party number with a party chosen; on
    // New with and without the cash-party preset; the Esc target of Cancel.
    QString focusAfterPartyLookup;
    QString newFocusPreset;
    QString newFocus;
    QString escTarget;
    bool presetCashParty = false;       // New presets the kind's cash party when gShowParty is set
    bool keepPartyOnNew = false;
    QString partyMessage = QStringLiteral("Please SELECT a Valid Customer Party Name...");
    std::optional<SourceConfig> source;  // returns loaded from an invoice
    // The number box's caption and what the jump says of a number it cannot use.
    QString numberCaption = QStringLiteral("V.N&o :");
    QString invalidNumberMessage = QStringLiteral("Invalid Voucher No...");
    QString numberNotFoundMessage = QStringLiteral("Sorry.. Voucher No Not Found...");
    bool deliveredBy = true;            // with the salesmen: dbc_DeliveredBy beside dbc_BookedBy
    qint64 presetParty = 0;             // the party New presets; 0: the kind's cash party
    // A document that stores no previous balance (an order) shows the party's
    // balance as it is now, as while it is entered.
    bool currentBalanceOnShow = false;
    // The stock vouchers' reference text (txt_RefNo), stored in CustomerName.
    std::optional<TextField> refNo;
    bool balanceLabel = true;           // lbl_Balance: the party's previous balance
};

enum class CodeBox { ItemCode, Barcode };

// How choosing an item fills the entry line.
enum class ItemFill { SaleUnit, SaleOrder, SalePack, PurchaseUnit, PurchasePack, StockAverage };

// The box of a pack line's loose-unit rate: worked out from the pack rate,
// never typed.
struct LooseRateBox {
    QString name = QStringLiteral("txt_SRate2");
    QString caption = QStringLiteral("Lose S-Rate");
    bool visible = true;
};

// Top and height of the grid, in twips, while browsing and while entering.
struct GridGeometry {
    int browseTop = 150;
    int browseHeight = 6150;
    int entryTop = 720;
    int entryHeight = 5575;
};

struct EntryConfig {
    LineModel model = LineModel::Standard13;
    CodeBox code = CodeBox::ItemCode;
    ItemFill fill = ItemFill::SaleUnit;
    QString lineTotalName = QStringLiteral("txt_LineTotal");
    QString lineTotalCaption = QStringLiteral("Net Amount");
    bool emptyDiscountKeepsText = false;   // the discount box keeps a typed 0
    QString costHintPrefix = QStringLiteral("Total Amount : ");   // lbl_PRate + the cost rate
    // A second hint of the last sale rate to the party, in lbl_SaleRateHint; empty: none.
    QString saleRateHintPrefix;
    GridGeometry geometry;
    CellEditing cellEditing;
    QString qtyCaption = QStringLiteral("Qty");
    bool fatBoxes = false;                 // txt_FAT and txt_NetQTY in place of the bonus box
    bool hintLabels = true;                // the last-rate and cost hints beside the item
    bool lastRateHint = true;              // lbl_LastRateHint: "Date : " + the last sale rate
    bool costHint = true;                  // lbl_CostHint: the cost rate
    bool batchLookup = true;               // F1 in the batch box lists the item's batches
    bool takeBackFocusesCode = true;       // a row taken back puts the focus in the code box
    bool packLastDiscount = false;         // a pack fill also presets the party's last discount on the item
    // Grid column widths (twips) where the screen's differ from its line model's.
    std::vector<std::pair<LineRole, int>> columnWidths;
    // Where a refused line puts the focus for its quantity and its rate.
    QString qtyFocus = QStringLiteral("txt_Qty");
    QString rateFocus = QStringLiteral("txt_Rate");
    // Pack lines: the pack rate's caption, the loose-rate box, and the
    // item's pack and loose costs shown beside the stock.
    QString packRateCaption = QStringLiteral("Pac&k Rate");
    LooseRateBox looseRate;
    bool packCostBoxes = true;
    bool expiryShown = true;               // false: dtp_ExpDate is hidden and never typed
    // Where F1 or Enter in the code box goes once it has found an item
    // (empty: the batch) and where an item picked from the name list puts the
    // focus (empty: it stays in the chooser).
    QString focusAfterCode;
    QString focusAfterItemLookup;
    QString editFocus = QStringLiteral("txt_ItemCode");   // where Edit starts
    // The ground of the grid's cells and the colour of the stock balance
    // (lbl_StockQty); none: the style's.
    QColor gridColour;
    QColor stockColour;
};

// The boxes of the totals column.
enum class TotalsBox {
    Count, Amount, NetSum, Expense, Tax, Gross, AddLess, InvPercent, InvAmount, ItemDiscount, Net, Cash, Balance,
    Currency
};

// The names and captions of the item count and the line sums.
struct SumBoxes {
    QString count = QStringLiteral("txt_NetQty");
    QString countCaption = QStringLiteral("Total Items :");
    QString amount = QStringLiteral("txt_TotalAmount");
    QString amountCaption = QStringLiteral("Total Amount :");
    QString tax = QStringLiteral("txt_STaxAmount");
    QString taxCaption = QStringLiteral("Item S.Tax :");
    QString itemDiscount = QStringLiteral("txt_ItemDiscount");
    QString itemDiscountCaption = QStringLiteral("Item Discount :");
};

// The names and captions of the totals boxes.
struct TotalsConfig {
    TotalsRules rules;
    SumBoxes sums;
    // Its access key, if any, works only while the box takes typing.
    QString cashCaption = QStringLiteral("Cash Received :");
    // The typed invoice discount amount (the stock vouchers' discount is txt_Discount).
    QString invDiscName = QStringLiteral("txt_InvDiscAmount");
    bool addLessVisible = true;
    bool addLessPreset = true;          // a cleared Add/Less box takes gAddLess; false: it starts empty
    bool banknote = false;              // txt_Currency and lbl_Currency
    bool balanceBox = false;            // txt_Balance: net less cash
    // The keys the typed boxes take (expense and cash always the strict test).
    BoxFilter invDiscFilter = BoxFilter::Strict;
    BoxFilter addLessFilter = BoxFilter::PointTolerant;
    // The boxes top to bottom, which is the order Tab visits them in; empty:
    // the sums, expense, tax, gross, Add/Less, invoice discount, item
    // discount, net, cash, balance and banknote. A box the screen has and the
    // list leaves out follows in that order.
    std::vector<TotalsBox> order;
    // Boxes Tab passes over: a click, or an access key on a caption, still
    // reaches them. Every other box takes the focus, a read-only one too (it
    // lets its figure be selected and refuses typing); a disabled or hidden
    // one takes none.
    std::vector<TotalsBox> noTabStops;
    // Boxes Tab visits after the commands and print options instead of in
    // their place in the column.
    std::vector<TotalsBox> afterCommands;
    // The figures' size in points, in bold.
    qreal figurePoints = 12;
    // A box given a ground shows its figure in white on it, and its caption
    // in that colour; the others keep the usual look (a typed box the
    // screen's field colour).
    std::vector<std::pair<TotalsBox, QColor>> grounds;
};

enum class StockTest { None, OnOutgoing };

// What an earlier walk-in document of a reference number gives a new one.
struct WalkInFill {
    QString customerName;
    QString fatherName;
    qint64 category = 0;   // 0: none
};
// Looks a reference number up; none when no document carries it.
using RefNoFill = std::function<std::optional<WalkInFill>(db::Connection&, const QString& refNo)>;

// One trade-document screen: a document kind with its header, entry line,
// grid, totals and print options. Every screen is one of these.
struct ScreenConfig {
    QString objectName;                 // "frm_SalesInvoice"
    QString caption;                    // " Sale Invoice"
    QString heading;                    // "Sale Invoice"
    DocKindId kind = DocKindId::SaleInvoice;
    QColor fieldColour = QColor(192, 255, 192);
    QString backgroundPicture = QStringLiteral("reportGraphics");   // from the desktop picture list
    ui::RecordEntryTexts texts;
    HeaderConfig header;
    EntryConfig entry;
    TotalsConfig totals;
    PrintConfig print;
    StoreConfig store;                  // kind and model are filled from the fields above
    StockTest stock = StockTest::None;
    // Enter in txt_BillNo fills the empty walk-in boxes from an earlier
    // document of that reference number; empty: no such action.
    RefNoFill fillFromRefNo;

    const DocKind& docKind() const { return trade::docKind(kind); }
    // The store configuration with the kind and line model set.
    StoreConfig storeConfig() const;
};

// The record-entry texts every trade screen shares.
ui::RecordEntryTexts tradeScreenTexts();

// A header of the date, the number with its jump, the party and the remarks
// and nothing else: a found party goes on to the remarks, New starts at the
// party's number and Cancel's Esc leaves the focus in the expense.
HeaderConfig plainHeader(const QString& partyCaption);

// The screens' configurations, registered by the subsystems that own them.
// A screen keeps a reference to its configuration: it stays where it is while
// others are registered, and registering the same name again changes it in
// place.
void registerScreenConfig(const ScreenConfig& config);
// Takes a configuration away again (no open screen may still use it).
void unregisterScreenConfig(const QString& objectName);
// The configuration of the screen; throws std::out_of_range when none is registered.
const ScreenConfig& screenConfig(const QString& objectName);
std::vector<QString> registeredScreenConfigs();
// The captions of the registered screens that edit documents of the kind
// saved by the family, joined by " or "; empty when none is registered.
QString editingScreens(DocKindId kind, EntryModel family);

} // namespace orvex::trade
