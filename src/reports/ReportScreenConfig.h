#pragma once

#include "ItemSummaryQuery.h"
#include "DocumentQuery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::reports {

// Every filter a report screen can carry. A screen lists the ones it has, in
// its focus order.
enum class Filter {
    Session,          // dbc_Session
    Dates,            // dtp_From, dtp_To
    GroupAccount,     // txt_AccountNo + dbc_AccountTitle over the group accounts
    IncludeBalance,   // ChK_IncludeBalance
    OrderByTitle,     // Chk_OrderBy
    ShowAll,          // Chk_OverAll
    Decimal,          // cbo_Decimal
    LedgerAccount,    // txt_AccountNo + dbc_AccountTitle over the detail accounts
    AllVouchers,      // ChK_AllVouchers
    Party,            // txt_AccountNo + dbc_AccountTitle over the parties of the entry's parents
    Region,           // dbc_Region
    Area,             // dbc_Area (follows the region)
    Group,            // dbc_Group
    Item,             // dbc_Item
    ItemCode,         // txt_ItemCode (chooses the item)
    Company,          // dbc_Company
    Rack,             // dbc_Rack
    BookedBy,         // dbc_BookedBy
    DeliveredBy,      // dbc_DeliveredBy
    Category,         // dbc_Cat
    BillNo,           // txt_BillNo
    NumberRange,      // txt_From, txt_To (invoice numbers)
    Batch,            // txt_BatchNo
    Phone,            // txt_Phone
    Cell,             // txt_CellNo
    StockFilter,      // Cbo_All
    Parent,           // dbc_Parent over the group accounts, nothing chosen
    VoucherKind,      // Cbo_Type: a listed or typed number prefix ("CP", "PI", ...)
    EntryType,        // Cbo_ReadOnly: "All", "A/c" (ReadOnly 0), "Inv" (ReadOnly 1)
    StockAccount,     // txt_AccountNo + dbc_Account over the detail accounts (the document's party)
};

// Where a filter stands in the panel, in twips, with its label above it.
struct Placement {
    int left = 0;
    int top = 300;
    int width = 1365;
    QString label;
};

// The parents whose detail accounts a party list offers, named by the
// settings that hold them.
using ParentSetting = qint64 settings::AppSettings::*;

struct FilterSpec {
    Filter filter;
    Placement at;
    // Dates, NumberRange: the second box's placement (the first takes `at`);
    // account and party filters: the list's placement (the box takes `at`).
    Placement second = Placement{};
    // Party: the parents of the accounts listed (and looked up).
    std::vector<ParentSetting> parents = {};
    bool listOnly = false;      // Party: the list without the number box
    bool plainTitles = false;   // Party: titles without the area's name
    bool numberRule = false;    // Party: the box takes the strict number filter
    // Item: the list follows the chosen group, company and rack.
    bool follows = false;
    // LedgerAccount: every detail account by its plain title, and a chosen
    // account leads on to "Sho&w" without running the report.
    bool plainAccounts = false;
    // Session: every session, not only the current ones.
    bool allSessions = false;
};

// The session list, the date pair and the decimals list where most report
// screens keep them.
inline FilterSpec standardSession() { return {Filter::Session, {75, 300, 2085, QStringLiteral("Session :")}}; }
inline FilterSpec standardDates()
{
    return {Filter::Dates, {7380, 300, 1500, QStringLiteral("From :")}, {8925, 300, 1695, QStringLiteral("To :")}};
}
inline FilterSpec standardDecimal(const QString& caption = QStringLiteral("Decimal :"))
{
    return {Filter::Decimal, {8790, 825, 1000, caption}};
}

// The parts of the filter caption, each added when its filter is set.
enum class CaptionPart {
    Session,
    GroupAccount,
    LedgerAccount,
    PartyList,        // "A/c Title: " + list text
    PartyBox,         // "A/c Title: " + box + " - " + list text
    Region,
    Area,
    Group,
    Item,             // "Item: " + list text
    ItemWithCode,     // "Item: " + code box + " - " + list text
    Company,
    Rack,
    BookedBy,         // "Booked.By: "
    BookedBySpaced,   // "Booked By: "
    DeliveredBy,
    Category,
    BillNo,
    NumberRange,
    Batch,
    StockAccount,     // "Account: " + list text
    SessionTight,     // "Session: "
    Parent,           // "Type: " + the parent
};
enum class DateWord { Date, Dated, AsOnDate };
struct CaptionSpec {
    std::vector<CaptionPart> parts;
    DateWord word = DateWord::Date;
    bool datePart = true;
};

enum class DatePreset { None, WorkWork, SessionWork, MonthWork };

// The style chosen at the first activation: the first, the position the
// ledger's setting names ("0" or "1"), or the entry whose text the cash
// book's setting holds; anything else the first.
enum class StylePreset { First, LedgerSetting, CashBookSetting };

// The report parameters, by kind of value. NetOnly: "Include Previous Bal."
// is clear; NotListed: the figures of the accounts a trial balance leaves
// out (several parameters, in the design's order).
enum class Param { Company, Caption, Footer, Decimals, Opening, FromDate, ToDate, WholeNumber2, QuantityMode, False,
                   NetOnly, NotListed };

// The statement family a style's rows come from.
enum class Family { TrialBalance, ProfitLoss, BalanceSheetFlat, BalanceSheetComposite, LedgerA, LedgerB, DayBook,
                    PartyPhones, PartyBalancesA, PartyBalancesB, PartyAreaSummary, PartyAreaDetail,
                    DailyVouchers, DocumentLines, ItemSummary, Documents, FinalDispatch,
                    StockQuantity, StockAmount, StockSales, StockReOrder, StockLedger, BatchSummary,
                    GrossProfitAverage, GrossProfitLast, RateList, RateListPlain };

// The conditions of the document reports (DocumentConditions.h).
enum class Condition;

// The rows the document line lists give their designs: the invoice detail
// (A, B), the detail as account lines (C), and the lines under their items.
enum class LineShape { DetailA, DetailB, DetailC, ItemWise };
// The order of the lines: by document key, by date and document, or by item
// name, date and document; a document's lines by their keys.
enum class LineOrder { ByDocument, ByDate, ByItem };

// What a family builder is asked for, beyond the filters.
struct QueryOptions {
    bool groupChildren = false;     // the chosen group's direct detail children only
    bool alwaysByTitle = false;     // ordered by title whatever the panel says
    bool postedOnly = false;        // day book: cash vouchers entered on the account screens only
    bool saleNumber = false;        // day book: the rows carry an empty SalesVNo
    bool incomeAndExpense = false;  // day book: the income and expense sub-reports
    ParentSetting partyParent = nullptr;   // party lists: the parent whose detail accounts are listed
    bool sectorByTitle = false;     // party area styles: a party without an area is its own sector
    bool cashFilter = false;        // daily vouchers: no cash lines on "CP" and "CR", in number order
    bool accountFirst = false;      // daily vouchers: each account's rows together, in the statement's order
    QStringList kinds;              // document reports: the kinds ("SI-") of the documents read
    std::vector<Condition> conditions;   // document reports: the filters' conditions, in the screen's order
    LineShape lineShape = LineShape::DetailA;
    LineOrder lineOrder = LineOrder::ByDocument;
    bool expenseWithAddLess = false;     // detail A: the expense with the Add/Less amount
    ItemSummaryQuery itemSummary = {};   // item and group summaries: kinds, conditions, rows
};

// Which lines of the day book a statement reads.
enum class CashPart { All, Income, Expense };

struct StyleSpec {
    QString text;      // the style list's entry (empty on screens without a list)
    QString design;
    QString title;
    QString otherTitle;  // the title when "Include All Vouchers" is clear (empty: the same)
    Family family = Family::TrialBalance;
    QueryOptions query;
    std::vector<Param> params;
    std::vector<Param> subreportParams;   // given to each sub-report of the design
    bool paperRule = true;
    int wideZoom = 120;
    bool stopWhenEmpty = false;
    QString captionStart;   // the filter caption's fixed start
    QString designWithItem;   // the design when an item is chosen (empty: the same)
    DocumentQuery documents;   // Documents, FinalDispatch: the statement and the row shape
    // The caption of this style when it differs from the screen's.
    std::optional<CaptionSpec> filterCaption = std::nullopt;
};

// The checks before a run, in this order.
enum class Refusal { AccountRequired, SessionRequired, ItemRequiredForLedger };

struct ReportScreenConfig {
    QString objectName;
    QString caption;         // the window's caption, leading blanks kept
    QString heading;         // lbl_Caption
    QString menuKey;         // also the rights key
    int panelHeight = 1215;  // twips
    std::vector<FilterSpec> filters;   // in focus order
    DatePreset dates = DatePreset::WorkWork;
    QString activationFocus;           // empty: none
    CaptionSpec filterCaption;
    std::vector<StyleSpec> styles;     // one style and no list when there is one
    QString styleListName = QStringLiteral("Cbo_Style");
    // The setting naming the style chosen at the first activation (the
    // first style when unset or unknown).
    QString settings::AppSettings::*defaultStyle = nullptr;
    StylePreset stylePreset = StylePreset::First;   // when no setting names the style by text
    std::vector<Refusal> refusals;
    bool dateRule = true;   // a change of From moves To (false: the two dates stay apart)
    int firstStyle = 0;               // the style chosen at the first activation under StylePreset::First
    bool styleListAlways = false;     // the style list shown also for one style
    bool styleListEnabled = true;
};

// The message of each refusal and the control that takes the focus.
QString refusalText(Refusal refusal);
QString refusalControl(Refusal refusal);

} // namespace orvex::reports
