#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace orvex::reports {

// What a run reads from the filter panel: chosen keys with their shown texts,
// box texts, dates, ticks and list positions.
struct FilterValues {
    std::optional<qint64> session;
    QString sessionText;
    QDate from;
    QDate to;
    std::optional<qint64> account;   // the group or party chosen in dbc_AccountTitle
    QString accountBox;              // txt_AccountNo as it stands
    QString accountText;             // dbc_AccountTitle's shown text
    bool includeBalance = false;
    bool orderByTitle = false;
    bool showAll = false;
    bool allVouchers = false;
    int decimals = 0;
    int style = 0;
    std::optional<qint64> parent;    // dbc_Parent's chosen group account
    QString parentText;
    QString voucherKind;             // Cbo_Type as it stands
    int entryType = 0;               // Cbo_ReadOnly's position: 0 all, 1 "A/c", 2 "Inv"
};

} // namespace orvex::reports
