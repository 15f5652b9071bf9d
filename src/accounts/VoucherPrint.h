#pragma once

#include "VoucherKinds.h"

#include "platform/db/RecordSet.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QString>

#include <memory>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::accounts {

// The print styles of the cash vouchers, by their place in the style list;
// the journal voucher has one design.
enum class VoucherPrintStyle { Plain = 0, Logo = 1 };

struct VoucherPrintRequest {
    qint64 voucherId = 0;
    QDate date;                  // the voucher's date, for the "Dated: " caption
    VoucherPrintStyle style = VoucherPrintStyle::Logo;
};

// "Dated: 05-Mar-2021".
QString voucherDateCaption(const QDate& date);

// The rows a print reads. The journal voucher prints every line in the order
// it was saved; a cash voucher prints its rows (its lines on the row side, not
// its cash lines, whichever cash account they name) by account title. The
// journal layout (the journal voucher and the logo style) carries the session,
// the company name and logo; the plain layout neither.
db::RecordSet voucherPrintRows(db::Connection& connection, const VoucherKindConfig& kind,
                               const VoucherPrintRequest& request, const QString& companyName);

// The report of the voucher with its title and parameters (company, the date
// caption or on the plain style the title again, letter-head footer), on
// letter paper when DefaultPaperSize is 1. None when it has no line to print.
std::unique_ptr<report::Report> voucherReport(db::Connection& connection, const VoucherKindConfig& kind,
                                              const VoucherPrintRequest& request, const settings::AppSettings& s);

// Prints the voucher at once (direct) or previews it in a new viewer window;
// says "No Data Found To Preview Report...." when there is nothing to print.
// Failures throw (DbError, ReportError).
void printVoucher(db::Connection& connection, const VoucherKindConfig& kind, const VoucherPrintRequest& request,
                  bool direct);

} // namespace orvex::accounts
