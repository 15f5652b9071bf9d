// The customer, salesman and supplier lists: one screen each over the
// detail accounts of one parent, in five styles.
#include "ReportScreens.h"

#include "settings/AppSettings.h"

namespace orvex::reports {

namespace {

// What tells the three lists apart.
struct PartyKind {
    // Filled by position in addPartyReportScreens(), with the three flags side by side at the end.
    // Swapping two of them still compiles, so a change of order here must be repeated in all three
    // calls.
    QString objectName, caption, heading, menuKey;
    ParentSetting parent;
    QString phoneTitle, balanceTitle;
    bool dates;            // the customers' date pair, which reaches only the caption
    bool sectorByTitle;    // the summary names a party without an area by its title
    bool plainTitles;      // the party list shows titles without the area's name
};

// The parent is stored in the query as a pointer to a settings member, and partyListRows() looks
// up the account number when the report runs. sectorByTitle is left at false by every style but
// the area-wise summary.
StyleSpec partyStyle(const QString& text, const QString& design, const QString& title, Family family,
                     const PartyKind& kind, bool sectorByTitle = false)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = title;
    style.family = family;
    style.query.partyParent = kind.parent;
    style.query.sectorByTitle = sectorByTitle;
    style.params = {Param::Company, Param::Caption, Param::Footer};
    style.wideZoom = 120;
    return style;
}

// Builds the same five styles for each kind of party. The designs are shared too, so a change to
// one of them shows in all three lists.
ReportScreenConfig partyList(const PartyKind& kind)
{
    ReportScreenConfig c;
    c.objectName = kind.objectName;
    c.caption = kind.caption;
    c.heading = kind.heading;
    c.menuKey = kind.menuKey;
    c.panelHeight = 1545;
    // The party list offers accounts of this kind's parent alone, whereas the document line lists
    // offer customers and suppliers together.
    c.filters = {
        {Filter::Region, {2205, 300, 2145, QStringLiteral("Region :")}},
        {Filter::Area, {2205, 825, 2145, QStringLiteral("Area :")}},
        FilterSpec{Filter::Party, {4410, 300, 1005, QStringLiteral("&A/c No :")},
                   {4410, 825, 4335, QStringLiteral("Party Name :")}, {kind.parent}, false, kind.plainTitles, true},
        {Filter::Phone, {75, 300, 2085, QStringLiteral("Phone No :")}},
        {Filter::Cell, {75, 825, 2085, QStringLiteral("Cell No :")}},
    };
    // The date box, the preset and the caption's last flag all follow kind.dates. They have to
    // agree: without the box there is no date to preset or to name.
    if (kind.dates)
        c.filters.push_back(standardDates());
    c.dates = kind.dates ? DatePreset::SessionWork : DatePreset::None;
    c.dateRule = false;
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    c.filterCaption = {{CaptionPart::Region, CaptionPart::Area}, DateWord::Dated, kind.dates};

    // Built ahead of the list because it takes one parameter more than the other four, which use
    // exactly what partyStyle() gives them.
    StyleSpec balanceB = partyStyle(QStringLiteral("Balance List B"), QStringLiteral("rpt_TrialBalanceReport2"),
                                    kind.balanceTitle, Family::PartyBalancesB, kind);
    balanceB.params.push_back(Param::Decimals);   // no decimals list: always 0
    // The two area-wise styles read the same rows but can name a party without an area
    // differently: the detail uses its account type, the summary its title where
    // kind.sectorByTitle is set.
    c.styles = {
        partyStyle(QStringLiteral("Phone List"), QStringLiteral("rpt_CustomerList"), kind.phoneTitle,
                   Family::PartyPhones, kind),
        partyStyle(QStringLiteral("Balance List A"), QStringLiteral("rpt_CustomerListA"), kind.balanceTitle,
                   Family::PartyBalancesA, kind),
        balanceB,
        partyStyle(QStringLiteral("Area Wise Summrazie"), QStringLiteral("rpt_AreaWiseSummarize"), kind.balanceTitle,
                   Family::PartyAreaSummary, kind, kind.sectorByTitle),
        partyStyle(QStringLiteral("Area Wise Detail"), QStringLiteral("rpt_AreaWiseDetail"), kind.balanceTitle,
                   Family::PartyAreaDetail, kind),
    };
    return c;
}

} // namespace

// Appends customers, salesmen and suppliers in that order. Only customers get dates, only salesmen
// get plain titles, and the summary falls back to the account title for customers and suppliers
// but to the account type for salesmen.
void addPartyReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(partyList({QStringLiteral("frm_rpt_CustomersList"), QStringLiteral(" Customers List Report"),
                                 QStringLiteral("Customers List Report"), QStringLiteral("mnuRptCustomerlist"),
                                 &settings::AppSettings::gCustomerParentAccount, QStringLiteral("Customers List Report"),
                                 QStringLiteral("Customers Balance List Report"), true, true, false}));
    configs.push_back(partyList({QStringLiteral("frm_rpt_SalesmanList"), QStringLiteral(" Salesman List Report"),
                                 QStringLiteral("Salesman List Report"), QStringLiteral("mnuRptSalesmanlist"),
                                 &settings::AppSettings::gSalemanParentAccount, QStringLiteral("Salesmans List Report"),
                                 QStringLiteral("Salesmans Balance List Report"), false, false, true}));
    configs.push_back(partyList({QStringLiteral("frm_rpt_SuppliersList"), QStringLiteral(" Suppliers List Report"),
                                 QStringLiteral("Suppliers List Report"), QStringLiteral("mnuRptSupplierlist"),
                                 &settings::AppSettings::gSupplierParentAccount, QStringLiteral("Suppliers List Report"),
                                 QStringLiteral("Suppliers Balance List Report"), false, true, false}));
}

} // namespace orvex::reports
