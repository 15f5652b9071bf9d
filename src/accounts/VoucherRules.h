#pragma once

#include "PostingLine.h"
#include "VoucherKinds.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace orvex::accounts {

// Account voucher amounts are kept to the cent: an amount is rounded (a half
// to the even digit) when it is keyed, so the grid, the totals, the balance
// check and the stored lines all hold the same numbers. A line stored with
// more places (an older voucher) keeps them until it is keyed again: totals
// and the balance check count the four places a stored amount holds.
constexpr int kVoucherDecimals = 2;

// The amount a typed text gives: its leading number rounded to the cent.
double voucherAmount(const QString& typed);

// One line of a voucher as its grid holds it, in the voucher's order.
struct VoucherRow {
    qint64 accountNo = 0;
    QString title;
    double amount = 0;          // rounded to the cent when keyed; as stored when loaded
    Side side = Side::Dr;       // a cash voucher's rows all lie on its row side
    QString remarks;
    bool operator==(const VoucherRow&) const = default;
};

// Why a line or a voucher was refused: the message, its box and the control
// that takes the focus.
struct VoucherRefusal {
    enum class Icon { Information, Critical, Plain };
    QString text;
    QString title;              // empty: the application's title
    Icon icon = Icon::Information;
    QString focus;              // objectName of the control
    bool clearAmount = false;   // the amount box is emptied too
};

// The totals of a voucher, summed in whole ten-thousandths (the places a
// stored amount holds), so that they are exact.
struct VoucherTotals {
    qint64 debitTenThousandths = 0;
    qint64 creditTenThousandths = 0;
    double debit() const { return fromTenThousandths(debitTenThousandths); }
    double credit() const { return fromTenThousandths(creditTenThousandths); }
    // A cash voucher's "Total": every row, whatever its side.
    double sum() const { return fromTenThousandths(debitTenThousandths + creditTenThousandths); }
};
VoucherTotals voucherTotals(const std::vector<VoucherRow>& rows);

// The entry line as the user left it.
struct EntryFacts {
    bool accountChosen = false;
    qint64 accountNo = 0;
    double amount = 0;          // already rounded to the cent
    QString side;               // the Dr/Cr list's text (journal only)
    const std::vector<VoucherRow>* rows = nullptr;
    bool allowDuplicate = false;   // AllowDuplicateInAccountsVouchers
    QString remarks;            // the line's remarks as they would be stored
};
// The checks of Add, in order, the amount a storable figure and the remarks
// held to their column; none when the line may be added.
std::optional<VoucherRefusal> checkEntry(const VoucherKindConfig& kind, const EntryFacts& facts);

// The voucher as it is about to be saved.
struct VoucherFacts {
    bool sessionChosen = false;
    double number = 0;          // the number box read as a number
    int lineCount = 0;
    VoucherTotals totals;
    QDate date;
    QDate workDate;
    QDate sessionFrom;
    QString remarks;            // the header remarks as they would be stored
    // A row taken back into the entry line and not added again: saving now
    // would lose it.
    bool takenBackHeld = false;
};
// The save checks: a held row first, then the kind's checks in their order,
// then the header remarks held to their column (common/TextRules); none when
// the voucher may be saved.
std::optional<VoucherRefusal> checkVoucher(const VoucherKindConfig& kind, const VoucherFacts& facts);

// The remarks of a line added with none typed: the voucher's default remarks.
QString lineRemarks(const VoucherKindConfig& kind, const QString& typed, const QString& numberText);

// The header remarks as they are stored.
QString headerRemarksToSave(const VoucherKindConfig& kind, const QString& typed);

// Remarks preset from the number shown while the voucher was keyed carry the
// number it was saved under; any other text stays as it is.
QString renumberedRemarks(const VoucherKindConfig& kind, const QString& remarks, const QString& shownNumber,
                          const QString& savedNumber);

// How a cash voucher posts its cash side.
struct CashPosting {
    qint64 cashAccount = 0;
    bool eachRow = false;       // AddEachDetailEntryInAccountVouchers
};

// The posting lines of a voucher, in the order they are written (credits
// positive, debits negative), each amount as its row holds it. A journal voucher
// posts its rows on their own sides. A cash voucher posts its rows on its row side and the cash account on
// the other: after each row (eachRow), or once for the whole voucher with
// its total and the header remarks (the kind's name when they are blank).
std::vector<PostingLine> voucherPostings(const VoucherKindConfig& kind, const std::vector<VoucherRow>& rows,
                                         const CashPosting& cash, const QString& headerRemarks);

// Credits less debits of posting lines, in whole ten-thousandths: 0 when they balance.
qint64 imbalanceTenThousandths(const std::vector<PostingLine>& lines);

} // namespace orvex::accounts
