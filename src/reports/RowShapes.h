#pragma once

#include "platform/db/RecordSet.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace orvex::report {
struct ReportDesign;
}

namespace orvex::reports {

// One row for a design, its values named by the design's columns.
class NamedRow {
public:
    NamedRow& add(const QString& column, const QVariant& value)
    {
        // Rows are shaped by the ten thousand: one allocation holds most.
        if (m_values.empty())
            m_values.reserve(8);
        m_values.emplace_back(column, value);
        return *this;
    }
    const std::vector<std::pair<QString, QVariant>>& values() const { return m_values; }

private:
    std::vector<std::pair<QString, QVariant>> m_values;
};

// The rows in the design's own column order, each value put by its name: a
// column a row does not name is empty. Throws ReportError when a row names a
// column the design does not have.
db::RecordSet shapeToDesign(const report::ReportDesign& design, const std::vector<NamedRow>& rows);

} // namespace orvex::reports
