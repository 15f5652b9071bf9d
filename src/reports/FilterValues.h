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

    // A list's chosen key with its shown text.
    struct Choice {
        std::optional<qint64> key;
        QString text;
        explicit operator bool() const { return key.has_value(); }
    };
    Choice region;
    Choice area;
    Choice group;
    Choice item;
    QString itemCode;        // txt_ItemCode as it stands
    Choice company;
    Choice rack;
    Choice bookedBy;
    Choice deliveredBy;
    Choice category;
    QString billNo;          // txt_BillNo as typed
    QString numberFrom;      // txt_From, txt_To as typed
    QString numberTo;
    QString batch;           // txt_BatchNo as typed
    QString phone;
    QString cell;
    int stockFilter = 0;     // Cbo_All's position
    std::optional<qint64> parent;    // dbc_Parent's chosen group account
    QString parentText;
    QString voucherKind;             // Cbo_Type as it stands
    int entryType = 0;               // Cbo_ReadOnly's position: 0 all, 1 "A/c", 2 "Inv"
};

} // namespace orvex::reports
