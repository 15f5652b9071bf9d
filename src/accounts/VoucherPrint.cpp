/*
 * Turns a saved voucher into a report in three steps: voucherPrintRows() reads the lines,
 * voucherReport() binds them to a design with its title and parameters, and printVoucher() sends
 * the result to the printer or the preview. Kind and style together choose both the query and the
 * design, so the two choices must agree, as the designs are fed different columns. A voucher
 * without rows yields a null report, which travels on to the preview call.
 */
#include "VoucherPrint.h"

#include "AccountsReports.h"

#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"
#include "platform/db/TextOrder.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"

#include <QLocale>

namespace orvex::accounts {

namespace {

// False just for a cash voucher in the Plain style; the journal ignores the style it is given.
bool journalLayout(const VoucherKindConfig& kind, VoucherPrintStyle style)
{
    return !kind.isCash() || style == VoucherPrintStyle::Logo;
}

} // namespace

// The C locale keeps the month names English whatever the language of the system.
QString voucherDateCaption(const QDate& date)
{
    return QStringLiteral("Dated: ") + QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

db::RecordSet voucherPrintRows(db::Connection& connection, const VoucherKindConfig& kind,
                               const VoucherPrintRequest& request, const QString& companyName)
{
    // The placeholders are filled by position, so `params` must grow in the order in which the
    // question marks appear in the finished text.
    QString sql;
    QVariantList params;
    // The left joins keep a line in print when its session or account record is missing. The
    // condition on CompanyInfoID stands in the join for the same reason: in WHERE it would drop
    // every line when that record is absent.
    if (journalLayout(kind, request.style)) {
        // A voucher prints without a logo when the company record is missing.
        sql = QStringLiteral(
            "SELECT SessionInfo.SessionTitle, CAST(? AS VARCHAR(200)) AS BusinessUnitTitle, Voucher.VoucherDate,"
            " Voucher.VoucherNo, Voucher.Remarks, Accounts.AccountNo, Accounts.AccountTitle, VoucherDetails.DrOrCr,"
            " VoucherDetails.Amount, VoucherDetails.Remarks AS DetailRemarks, CompanyInfo.CompanyLogo"
            " FROM VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"
            " LEFT JOIN SessionInfo ON Voucher.SessionID = SessionInfo.SessionID"
            " LEFT JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo"
            " LEFT JOIN CompanyInfo ON CompanyInfo.CompanyInfoID = 1"
            " WHERE VoucherDetails.VoucherID = ?");
        params << companyName << request.voucherId;
    } else {
        sql = QStringLiteral(
            "SELECT VoucherDetails.VoucherID, Voucher.VoucherDate, Voucher.VoucherNo, VoucherDetails.AccountNo,"
            " Accounts.AccountTitle, VoucherDetails.Amount, VoucherDetails.Remarks AS DetailRemarks,"
            " VoucherDetails.VoucherDetailID"
            " FROM VoucherDetails INNER JOIN Voucher ON Voucher.VoucherID = VoucherDetails.VoucherID"
            " LEFT JOIN Accounts ON Accounts.AccountNo = VoucherDetails.AccountNo"
            " WHERE VoucherDetails.VoucherID = ?");
        params << request.voucherId;
    }
    // The side filter leaves out the cash lines: a payment prints its "Dr" lines, a receipt its
    // "Cr" lines. The detail ID settles the order of lines with equal titles, so repeated prints
    // come out alike.
    if (kind.isCash()) {
        sql += QStringLiteral(" AND VoucherDetails.DrOrCr = ? ORDER BY ")
            + db::textOrder(connection, QStringLiteral("Accounts.AccountTitle"))
            + QStringLiteral(", VoucherDetails.VoucherDetailID");
        // Added last, because its question mark follows the voucher ID in both queries.
        params << sideText(kind.rowSide);
    } else {
        sql += QStringLiteral(" ORDER BY VoucherDetails.VoucherDetailID");
    }
    return connection.query(sql, params);
}

std::unique_ptr<report::Report> voucherReport(db::Connection& connection, const VoucherKindConfig& kind,
                                              const VoucherPrintRequest& request, const settings::AppSettings& s)
{
    const db::RecordSet rows = voucherPrintRows(connection, kind, request, s.gCompanyName);
    if (rows.isEmpty())
        return nullptr;
    // The exact opposite of journalLayout(). The plain query returns no session, side or logo
    // columns, so its rows must go to the plain design.
    const bool plain = kind.isCash() && request.style == VoucherPrintStyle::Plain;
    auto report = !kind.isCash() ? reportlib::gReports().rpt_JV_Stlyle1_Report()
                  : plain        ? reportlib::gReports().rpt_AccPrint()
                                 : reportlib::gReports().rpt_CPV_Stlyle1_Report();
    // `rows` ends with this function, so the report is given a clone that can outlive it.
    report->setDataSource(rows.clone());
    report->discardSavedData();
    report->setReportTitle(kind.printTitle);
    report->setParameter(1, s.gCompanyName);
    report->setParameter(2, plain ? kind.printTitle : voucherDateCaption(request.date));
    report->setParameter(3, s.gLetterHeadFooter);
    // With another setting the report keeps the paper size it already has.
    if (s.gDefaultPaperSize == 1)
        report->setPaperSize(report::Report::LetterPaper);
    return report;
}

void printVoucher(db::Connection& connection, const VoucherKindConfig& kind, const VoucherPrintRequest& request,
                  bool direct)
{
    std::unique_ptr<report::Report> report = voucherReport(connection, kind, request, settings::appSettings());
    // A null report falls through to the preview call even when `direct` is set, so both ways give
    // the same message for an empty voucher.
    if (report && direct) {
        report->printOut();
        return;
    }
    // Ownership passes to the preview here; `report` must not be used afterwards.
    previewReport(std::move(report), 110);
}

} // namespace orvex::accounts
