#pragma once

#include "platform/report/DesignBuilder.h"

#include <QString>

namespace orvex::reportlib {

// Building blocks of the document prints (slips and invoices).

// Amounts: two decimals with thousands separators.
report::ValueFormat moneyFormat(bool blankWhenZero = false);
// Quantities and percentages: as few decimals as they need, blank when 0.
report::ValueFormat countFormat();

// A number as few decimals as it needs, up to two ("12", "2.5").
QString shortNumber(double value);

// The quantity a line shows: as stored, or in packs of the item's pack size
// when the quantity-mode parameter (1-based position) is 1 ("PACKS QTY").
report::Formula quantityShown(report::Formula qty, report::Formula packSize, int modeParameter);

// A number as few decimals as it needs, empty when 0 (bonus, percentages).
report::Formula shortValue(report::Formula value);

// The number of a formula (empty counts 0).
report::Formula numeric(report::Formula value);

// True when the formula's value is empty (no text, no picture).
report::Condition isEmpty(report::Formula value);
report::Condition isZero(report::Formula value);

// The page footer of a document: the letter-head footer (parameter at that
// position), the print date and the page number, over a rule.
void documentPageFooter(report::BandBuilder band, double width, int footerParameter, double size = 7.5);

// How far an Urdu text is set above a Latin one on the same line, so that
// both stand on one baseline (Nastaliq rises high above its baseline).
double urduLift(const report::TextStyle& urdu, const report::TextStyle& latin);

// One line of a totals block: a caption and its amount, right-aligned in a
// box of `valueWidth` ending at `right`.
void totalsLine(report::BandBuilder& band, double right, double y, double captionWidth, double valueWidth,
                const QString& caption, report::Formula amount, bool strong = false, bool urdu = false);

} // namespace orvex::reportlib
