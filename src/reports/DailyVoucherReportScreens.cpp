/*
 * Describes the daily vouchers screen and its four print styles as data. dailyVoucherStyle makes
 * each style, and its cashFilter flag switches the query options and the parameter list together,
 * so the rows and the design stay matched. dailyVouchers adds the filters, the caption and the
 * starting style.
 */
#include "ReportScreens.h"

namespace orvex::reports {

namespace {

StyleSpec dailyVoucherStyle(const QString& text, const QString& design, bool cashFilter)
{
    StyleSpec style;
    style.text = text;
    style.design = design;
    style.title = QStringLiteral("Daily Vouchers Report");
    style.family = Family::DailyVouchers;
    style.query.cashFilter = cashFilter;
    // The sale number follows the cash filter: the designs that leave the cash lines out are also
    // the ones that take the SalesVNo column.
    style.query.saleNumber = cashFilter;
    // Styles A and B get the two dates as separate parameters, while C and D get the composed
    // caption in their place.
    style.params = cashFilter ? std::vector<Param>{Param::Company, Param::Caption, Param::Footer, Param::WholeNumber2}
                              : std::vector<Param>{Param::Company, Param::FromDate, Param::ToDate, Param::Footer};
    style.wideZoom = 125;
    return style;
}

ReportScreenConfig dailyVouchers()
{
    ReportScreenConfig c;
    c.objectName = QStringLiteral("frm_rpt_DailyVouchersReport");
    c.caption = QStringLiteral("  Daily Vouchers Report.");
    c.heading = QStringLiteral("Daily Vouchers Report");
    c.menuKey = QStringLiteral("mnuRptAcc_DailyVouchers");
    // Copies of the standard filters are changed here, so the switches for all sessions and plain
    // account titles affect this screen alone.
    FilterSpec session = standardSession();
    session.allSessions = true;
    FilterSpec account{Filter::LedgerAccount, {4410, 300, 1005, QStringLiteral("&A/c No :")},
                       {5460, 300, 1845, QStringLiteral("Account Title :")}};
    account.plainAccounts = true;
    c.filters = {
        session,
        {Filter::VoucherKind, {2205, 300, 2145, QStringLiteral("V.Type :")}},
        {Filter::Parent, {75, 825, 2085, QStringLiteral("Parent :")}},
        account,
        {Filter::EntryType, {2205, 825, 2145, QStringLiteral("Type :")}},
        standardDates(),
    };
    c.dates = DatePreset::WorkWork;
    c.activationFocus = QStringLiteral("dbc_AccountTitle");
    c.filterCaption = {{CaptionPart::SessionTight, CaptionPart::Parent}, DateWord::Dated};
    // Style D is Style C's set-up with another design, its own opening words in the caption and
    // the rows grouped by account.
    StyleSpec d = dailyVoucherStyle(QStringLiteral("Style D"), QStringLiteral("rpt_DailyVoucherReport4"), true);
    d.captionStart = QStringLiteral("Account Wise Transaction Ledger");
    d.query.accountFirst = true;
    c.styles = {
        dailyVoucherStyle(QStringLiteral("Style A"), QStringLiteral("rpt_DailyVouchersReports"), false),
        dailyVoucherStyle(QStringLiteral("Style B"), QStringLiteral("rpt_DailyVoucherReport"), false),
        dailyVoucherStyle(QStringLiteral("Style C"), QStringLiteral("rpt_DailyVoucherReport3"), true),
        d,
    };
    // Counted from zero, so this is Style C; moving entries in the list above means changing this
    // number too.
    c.firstStyle = 2;
    return c;
}

} // namespace

void addDailyVoucherReportScreens(std::vector<ReportScreenConfig>& configs)
{
    configs.push_back(dailyVouchers());
}

} // namespace orvex::reports
