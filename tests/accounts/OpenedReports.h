#pragma once

#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace orvex::test {

// The report viewer windows the screens opened (without a main window each
// is a window of its own), taken over by the caller.
inline std::vector<std::unique_ptr<shell::frm_ReportViewer>> takeReportViewers()
{
    std::vector<std::unique_ptr<shell::frm_ReportViewer>> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<shell::frm_ReportViewer*>(widget))
            viewers.emplace_back(viewer);
    }
    return viewers;
}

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
