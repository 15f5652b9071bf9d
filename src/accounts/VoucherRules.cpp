/*
 * Holds the arithmetic of vouchers and the checks made before a line is added or a voucher saved,
 * with no database or screen calls: a failed check comes back as a value naming the message and
 * the control to focus. Totals are added up in whole ten-thousandths, since sums of doubles drift.
 * voucherPostings turns rows into signed lines, and imbalanceTenThousandths adds such lines up, so
 * that a balanced voucher gives 0. A sum that does not fit ends in an AccountsError, not in a
 * refusal.
 */
#include "VoucherRules.h"

#include "AccountsError.h"
#include "common/FigureRules.h"
#include "common/TextRules.h"
#include "platform/ui/NumberText.h"

#include <QRegularExpression>

#include <cmath>

namespace orvex::accounts {

namespace {

// Adds to a total of ten-thousandths; a total that would not fit is refused, never wrapped.
void addTenThousandths(qint64& total, double amount)
{
    if (!common::addChecked(total, toTenThousandths(amount)))
        throw AccountsError(QStringLiteral("The amounts are too large to be added up: a figure must be below %1.")
                                .arg(common::figureLimitText()));
}

VoucherRefusal savingRefusal(const QString& text, const QString& focus)
{
    return {text, QStringLiteral("Saving Validation"), VoucherRefusal::Icon::Information, focus};
}

VoucherRefusal dateRefusal(const QString& text)
{
    return {text, QStringLiteral("Date Missing"), VoucherRefusal::Icon::Information, QStringLiteral("dtp_Date")};
}

// Runs one check; a case that passes breaks out to the shared empty result at the end.
// checkVoucher calls it for the checks its kind lists, so a kind that leaves one out is not held
// to it.
std::optional<VoucherRefusal> failedCheck(VoucherCheck check, const VoucherFacts& f)
{
    switch (check) {
    case VoucherCheck::Session:
        if (!f.sessionChosen)
            return savingRefusal(QStringLiteral("Please Select The Session"), QStringLiteral("dbc_Session"));
        break;
    case VoucherCheck::Number:
        // The negated comparison refuses a NaN as well as zero and negative numbers.
        if (!(f.number > 0))
            return savingRefusal(QStringLiteral("Invalid or Missing V.No."), QStringLiteral("txt_VNo"));
        break;
    case VoucherCheck::Lines:
        if (f.lineCount < 1)
            return savingRefusal(QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."),
                                 QStringLiteral("txt_AccountNo"));
        break;
    case VoucherCheck::Balance:
        // Whole numbers compare exactly: debits of 0.10 and 0.20 give 1000 + 2000 = 3000, the same
        // as one credit of 0.30, where the sum of the doubles would differ from 0.30.
        if (f.totals.debitTenThousandths != f.totals.creditTenThousandths)
            return savingRefusal(QStringLiteral("Total Debit And Total Credit Amount Must Be Equal..."),
                                 QStringLiteral("txt_AccountNo"));
        break;
    case VoucherCheck::NotAfterToday:
        // The work date itself passes, as does the session's first day in the check below.
        if (f.date > f.workDate)
            return dateRefusal(QStringLiteral("Entry Date Can't Greater then Current Date..."));
        break;
    case VoucherCheck::NotBeforeSession:
        if (f.date < f.sessionFrom)
            return dateRefusal(QStringLiteral("Entry Date Can't Less Than Current Session Start Date..."));
        break;
    }
    return std::nullopt;
}

// The sign carries the side: 500 on Dr becomes -500 and 500 on Cr stays 500, so a plain sum of the
// lines tests the balance.
PostingLine posting(qint64 account, double amount, Side side, const QString& remarks)
{
    PostingLine line;
    line.accountNo = account;
    line.amount = side == Side::Cr ? amount : -amount;
    line.remarks = remarks;
    return line;
}

std::optional<VoucherRefusal> remarksRefusal(const QString& table, const QString& remarks, const QString& focus)
{
    if (auto refusal = common::checkText({table, QStringLiteral("Remarks"), QStringLiteral("Remarks"), remarks}))
        return VoucherRefusal{refusal->text, common::textRefusalTitle(), VoucherRefusal::Icon::Information, focus};
    return std::nullopt;
}

} // namespace

// A half goes to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38.
double voucherAmount(const QString& typed)
{
    return ui::roundHalfEven(ui::leadingNumber(typed), kVoucherDecimals);
}

VoucherTotals voucherTotals(const std::vector<VoucherRow>& rows)
{
    VoucherTotals totals;
    for (const VoucherRow& row : rows)
        addTenThousandths(row.side == Side::Dr ? totals.debitTenThousandths : totals.creditTenThousandths, row.amount);
    return totals;
}

// The first check that fails decides the message and the focus, so reordering them changes what
// the user sees when several things are wrong.
std::optional<VoucherRefusal> checkEntry(const VoucherKindConfig& kind, const EntryFacts& f)
{
    if (!f.accountChosen)
        return VoucherRefusal{kind.accountMissing, {}, VoucherRefusal::Icon::Critical,
                              QStringLiteral("dbc_AccountTitle")};
    if (auto refusal = common::figureRefusal(f.amount, QStringLiteral("Amount")))
        return VoucherRefusal{*refusal, QStringLiteral("Saving Validation"), VoucherRefusal::Icon::Information,
                              QStringLiteral("txt_Amount")};
    if (!(f.amount > 0))
        return VoucherRefusal{kind.amountMissing, {}, VoucherRefusal::Icon::Information, QStringLiteral("txt_Amount"),
                              kind.amountEmptiedOnRefusal};
    if (kind.hasSide && f.side != u"Dr" && f.side != u"Cr")
        return VoucherRefusal{QStringLiteral("Dr or Cr Amount Choice is Missing"), {}, VoucherRefusal::Icon::Plain,
                              QStringLiteral("Cbo_DrorCr")};
    if (auto refusal = remarksRefusal(QStringLiteral("VoucherDetails"), f.remarks, QStringLiteral("txt_RemarksDetail")))
        return refusal;
    // Rows are compared by account number alone, so a second line is refused even when it lies on
    // the other side. Without a row list the check is skipped.
    if (!f.allowDuplicate && f.rows) {
        for (const VoucherRow& row : *f.rows) {
            if (row.accountNo == f.accountNo)
                return VoucherRefusal{QStringLiteral("This Account Name Transiction has Been Already Entered..."), {},
                                      VoucherRefusal::Icon::Information, QStringLiteral("dbc_AccountTitle")};
        }
    }
    return std::nullopt;
}

std::optional<VoucherRefusal> checkVoucher(const VoucherKindConfig& kind, const VoucherFacts& facts)
{
    // A held row is in neither the totals nor the line count, so the kind's own checks could pass
    // without it; that is why this comes first.
    if (facts.takenBackHeld)
        return savingRefusal(QStringLiteral("First Clear the above entry...."), QStringLiteral("txt_AccountNo"));
    for (const VoucherCheck check : kind.checks) {
        if (auto refusal = failedCheck(check, facts))
            return refusal;
    }
    return remarksRefusal(QStringLiteral("Voucher"), facts.remarks, QStringLiteral("txt_RemarksMaster"));
}

QString lineRemarks(const VoucherKindConfig& kind, const QString& typed, const QString& numberText)
{
    const QString trimmed = typed.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    // Blanks alone count as nothing typed. The number text is read as a number and written out
    // again, so that only its leading number reaches the default remarks.
    return kind.defaultRemarks(ui::plainNumber(ui::leadingNumber(numberText)));
}

QString headerRemarksToSave(const VoucherKindConfig& kind, const QString& typed)
{
    if (!kind.removeLineBreaks)
        return typed;
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    // remove() edits in place, so it works on a copy of the caller's text.
    return QString(typed).remove(lineBreaks);
}

QString renumberedRemarks(const VoucherKindConfig& kind, const QString& remarks, const QString& shownNumber,
                          const QString& savedNumber)
{
    // Only an exact match with the preset text is replaced: shown as 14 and saved as 15, the
    // default remarks for 14 become those for 15, while remarks the user altered stay.
    if (shownNumber == savedNumber || remarks != kind.defaultRemarks(shownNumber))
        return remarks;
    return kind.defaultRemarks(savedNumber);
}

// For a cash kind with row side Dr and rows of 100 and 50, the lines are -100, -50, +150 with one
// cash line, or -100, +100, -50, +50 with eachRow. A journal uses neither the cash settings nor
// the header remarks.
std::vector<PostingLine> voucherPostings(const VoucherKindConfig& kind, const std::vector<VoucherRow>& rows,
                                         const CashPosting& cash, const QString& headerRemarks)
{
    std::vector<PostingLine> lines;
    if (!kind.isCash()) {
        for (const VoucherRow& row : rows)
            lines.push_back(posting(row.accountNo, row.amount, row.side, row.remarks));
        return lines;
    }
    const Side cashSide = otherSide(kind.rowSide);
    for (const VoucherRow& row : rows) {
        lines.push_back(posting(row.accountNo, row.amount, kind.rowSide, row.remarks));
        if (cash.eachRow)
            lines.push_back(posting(cash.cashAccount, row.amount, cashSide, row.remarks));
    }
    // A voucher without rows gets no cash line, rather than one of zero.
    if (!cash.eachRow && !rows.empty()) {
        const QString trimmed = headerRemarks.trimmed();
        lines.push_back(posting(cash.cashAccount, voucherTotals(rows).sum(), cashSide,
                                trimmed.isEmpty() ? kind.cashRemarks : trimmed));
    }
    return lines;
}

qint64 imbalanceTenThousandths(const std::vector<PostingLine>& lines)
{
    qint64 sum = 0;
    for (const PostingLine& line : lines)
        addTenThousandths(sum, line.amount);
    return sum;
}

} // namespace orvex::accounts
