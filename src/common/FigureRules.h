#pragma once

#include "platform/db/Dialect.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

namespace orvex::common {

// Every amount, rate and quantity is stored in a double column. A figure
// below this size keeps its cents exactly there, and its ten-thousandths fit
// a 64-bit count with room for the sums of a document's lines.
constexpr double kFigureLimit = 1e12;

// "1,000,000,000,000": the limit as a user reads it.
QString figureLimitText();

// True when the value is finite and below kFigureLimit either side of 0.
bool isStorableFigure(double value);

// The refusal of one figure, naming its field by caption ("Rate"); none when
// the figure may be stored.
std::optional<QString> figureRefusal(double value, const QString& caption);

// Codes (an item's, a region's) are kept in whole-number columns of 32 bits.
constexpr qint64 kCodeLimit = db::kIntegerMax;

// The refusal of a code above the limit (kCodeLimit, or the highest code a
// box or a column holds), naming its field by caption ("Item Code"); none
// when the code may be stored.
std::optional<QString> codeRefusal(qint64 code, const QString& caption, qint64 limit = kCodeLimit);

// The highest code that a box of boxLength characters shows whole and a
// column holding up to columnLimit keeps (boxLength 0: no box): a program that offers a next code
// never offers one above it, since the box would cut it.
qint64 codeCeiling(int boxLength, qint64 columnLimit = kCodeLimit);

// The refusal of a next code offered in a box of boxLength characters for a
// column holding up to columnLimit; none when the code fits both.
std::optional<QString> nextCodeRefusal(qint64 next, const QString& caption, int boxLength,
                                       qint64 columnLimit = kCodeLimit);

// A figure refused by the rules; the message is for the user as it stands.
class FigureRefusedError : public std::runtime_error {
public:
    explicit FigureRefusedError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Adds to a whole count of cents or ten-thousandths; false (the sum left as
// it was) when the result would not fit.
bool addChecked(qint64& sum, qint64 value);

} // namespace orvex::common
