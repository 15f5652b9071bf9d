#pragma once

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "ShownReports.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvex::test {

// Every printed line of the report, page after page, its texts joined by " | ".
inline QStringList printedLines(const report::Report& report)
{
    QStringList lines;
    for (const report::LaidOutPage& page : report::layoutReport(report))
        lines << page.lines();
    return lines;
}

// The amounts of the first printed line that starts with the label (its
// other texts left out).
inline QList<double> amountsOfLine(const QStringList& lines, const QString& label)
{
    QList<double> amounts;
    for (const QString& line : lines) {
        QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.isEmpty() || cells.takeFirst() != label)
            continue;
        for (QString cell : cells) {
            bool number = false;
            const double amount = cell.remove(QLatin1Char(',')).toDouble(&number);
            if (number)
                amounts << amount;
        }
        break;
    }
    return amounts;
}

} // namespace orvex::test
