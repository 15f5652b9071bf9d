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

#include <optional>
#include <vector>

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

struct HeaderConfig {
    QString partyCaption = QStringLiteral("Customer Party Name :-");
    PartyList parties = PartyList::CustomersAndSuppliers;
    bool salesmen = false;              // dbc_BookedBy and dbc_DeliveredBy
    bool requireBookedBy = false;
    bool requireDeliveredBy = false;
    bool licenceLabel = false;          // lbl_Lisc
    FourthChooser fourth = FourthChooser::None;
    std::optional<TextField> billNo;
    bool remarksBox = true;             // false: the remarks are the base remark
    bool jumpWhileEntering = false;     // txt_VNo and cmd_GO stay enabled in entry modes
    QStringList focusOrder;             // the header's controls in tab order
    // Focus: after F1 or Enter in the party number with a party chosen; on
    // New with and without the cash-party preset; the Esc target of Cancel.
    QString focusAfterPartyLookup;
    QString newFocusPreset;
    QString newFocus;
    QString escTarget;
    bool presetCashParty = false;       // New presets the kind's cash party when gShowParty is set
    bool keepPartyOnNew = false;
    QString partyMessage = QStringLiteral("Please SELECT a Valid Customer Party Name...");
    // The number box's caption and what the jump says of a number it cannot use.
    QString numberCaption = QStringLiteral("V.N&o :");
    QString invalidNumberMessage = QStringLiteral("Invalid Voucher No...");
    QString numberNotFoundMessage = QStringLiteral("Sorry.. Voucher No Not Found...");
    bool deliveredBy = true;            // with the salesmen: dbc_DeliveredBy beside dbc_BookedBy
    qint64 presetParty = 0;             // the party New presets; 0: the kind's cash party
    // A document that stores no previous balance (an order) shows the party's
    // balance as it is now, as while it is entered.
    bool currentBalanceOnShow = false;
};

enum class CodeBox { ItemCode, Barcode };

// How choosing an item fills the entry line.
enum class ItemFill { SaleUnit, SaleOrder, SalePack, PurchaseUnit, PurchasePack, StockAverage };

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
    GridGeometry geometry;
    CellEditing cellEditing;
};

// The names and captions of the totals boxes.
struct TotalsConfig {
    TotalsRules rules;
    QString cashCaption = QStringLiteral("Cash Received :");
    bool addLessVisible = true;
    bool banknote = false;              // txt_Currency and lbl_Currency
    bool balanceBox = false;            // txt_Balance: net less cash
    // The keys the typed boxes take (expense and cash always the strict test).
    BoxFilter invDiscFilter = BoxFilter::Strict;
    BoxFilter addLessFilter = BoxFilter::PointTolerant;
};

enum class StockTest { None, OnOutgoing };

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

    const DocKind& docKind() const { return trade::docKind(kind); }
    // The store configuration with the kind and line model set.
    StoreConfig storeConfig() const;
};

// The record-entry texts every trade screen shares.
ui::RecordEntryTexts tradeScreenTexts();

// The screens' configurations, registered by the subsystems that own them.
void registerScreenConfig(const ScreenConfig& config);
// The configuration of the screen; throws std::out_of_range when none is registered.
const ScreenConfig& screenConfig(const QString& objectName);
std::vector<QString> registeredScreenConfigs();
// The captions of the registered screens that edit documents of the kind
// saved by the family, joined by " or "; empty when none is registered.
QString editingScreens(DocKindId kind, EntryModel family);

} // namespace orvex::trade
