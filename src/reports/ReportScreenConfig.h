#pragma once

#include "ItemSummaryQuery.h"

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
    Party,            // txt_AccountNo + dbc_AccountTitle over the parties of the spec's parents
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
};

// The session list, the date pair and the decimals list where most report
// screens keep them.
inline FilterSpec standardSession() { return {Filter::Session, {75, 300, 2085, QStringLiteral("Session :")}}; }
inline FilterSpec standardDates()
{
    return {Filter::Dates, {7380, 300, 1365, QStringLiteral("From :")}, {8790, 300, 1725, QStringLiteral("To :")}};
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

// The report parameters, by kind of value.
enum class Param { Company, Caption, Footer, Decimals, Opening, QuantityMode, WholeNumber2, False };

// The statement family a style's rows come from.
enum class Family { TrialBalance, ProfitLoss, BalanceSheetFlat, BalanceSheetComposite, LedgerA, LedgerB, DayBook,
                    ItemSummary, StockQuantity, StockAmount, StockSales, StockReOrder, StockLedger, BatchSummary,
                    GrossProfitAverage, GrossProfitLast, RateList, RateListPlain };

// What a family builder is asked for, beyond the filters.
struct QueryOptions {
    bool groupChildren = false;     // the chosen group's direct detail children only
    bool alwaysByTitle = false;     // ordered by title whatever the panel says
    bool postedOnly = false;        // day book: cash vouchers entered on the account screens only
    bool saleNumber = false;        // day book: the rows carry an empty SalesVNo
    bool incomeAndExpense = false;  // day book: the income and expense sub-reports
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
    bool styleListEnabled = true;   // false: the one style shows in a disabled list
    bool oneStyleListed = false;    // the one style shows in the list all the same
};

// The message of each refusal and the control that takes the focus.
QString refusalText(Refusal refusal);
QString refusalControl(Refusal refusal);

} // namespace orvex::reports
