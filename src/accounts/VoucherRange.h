#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <optional>

namespace orvex::accounts {

// The conditions on table Voucher for the documents of a session (none: every
// session) and a date range (no from-date: any date; a from-date without a
// to-date: that day only), each starting " AND "; their values are appended
// to `params`.
QString voucherRangeConditions(const std::optional<qint64>& sessionId, const QDate& dateFrom, const QDate& dateTo,
                               QVariantList& params);

} // namespace orvex::accounts
