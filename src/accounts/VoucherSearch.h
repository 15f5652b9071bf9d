#pragma once

#include "platform/db/RecordSet.h"

#include <QDate>
#include <QString>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::accounts {

// The filters of the voucher search window; an empty one adds no condition.
struct VoucherSearchFilter {
    QString prefix;             // the V. No prefix box: the number contains it ("JV-")
    QString number;             // the number box: with the prefix, the whole number ("JV-" + "12")
    std::optional<qint64> sessionId;
    std::optional<QDate> from;  // none: no date condition
    std::optional<QDate> to;    // with a from date: the days between, both included; none: the from day alone
};

// One row per voucher with at least one line: VoucherID, VoucherNo,
// VoucherDate, SessionTitle, BusinessUnitTitle (the company name given),
// MasterRemarks, SessionID and NetAmount, the voucher's amount (the sum of
// its debit lines, which a balanced voucher's credit lines match: a cash
// voucher's total whichever cash account it used, a journal voucher's total
// debit). Ordered by date, then number as text. Every value is bound.
db::RecordSet searchVouchers(db::Connection& connection, const VoucherSearchFilter& filter,
                             const QString& companyName);

} // namespace orvex::accounts
