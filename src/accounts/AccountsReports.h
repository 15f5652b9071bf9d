#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::settings {
struct AppSettings;
}

namespace orvex::accounts {

// The printed chart of accounts: every account, discontinued ones included,
// by number, with the company name and the letterhead footer. None when the
// chart has no account.
std::unique_ptr<report::Report> chartOfAccountsReport(db::Connection& connection, const settings::AppSettings& s);

// What the opening-balance list prints besides its rows.
struct OpeningListHeading {
    std::optional<qint64> sessionId;   // none: every session
    bool orderByNumber = false;        // else by title
    QString sessionTitle;              // "Opening Balances Of " + this
    QString caption;                   // the dated line under the title
};

// The printed list of a session's non-zero opening balances, each on its
// own side, with two decimal places. None when there is no such balance.
std::unique_ptr<report::Report> openingBalancesReport(db::Connection& connection, const OpeningListHeading& heading,
                                                      const settings::AppSettings& s);

// Shows the report in a new viewer window, at the page width on a narrow
// screen and at `widePercent` on a wide one; without a report, says there is
// nothing to preview.
void previewReport(std::unique_ptr<report::Report> report, int widePercent);

// "Dated: " (or "Dated:" without the blank) and the work date in the
// system's short date form.
QString datedCaption(const settings::AppSettings& s, bool blankAfterColon);

} // namespace orvex::accounts
