#include "RowShapes.h"

#include "platform/report/ReportDesign.h"
#include "platform/report/ReportError.h"

#include <QHash>

namespace orvex::reports {

db::RecordSet shapeToDesign(const report::ReportDesign& design, const std::vector<NamedRow>& rows)
{
    QStringList columns;
    QHash<QString, int> position;
    for (const report::ColumnDef& column : design.columns) {
        position.insert(column.name, int(columns.size()));
        columns << column.name;
    }
    std::vector<QVariantList> data;
    data.reserve(rows.size());
    for (const NamedRow& row : rows) {
        QVariantList values(columns.size());
        for (const auto& [name, value] : row.values()) {
            const auto at = position.constFind(name);
            if (at == position.cend())
                throw report::ReportError(
                    QStringLiteral("The design %1 has no column %2.").arg(design.name, name));
            values[*at] = value;
        }
        data.push_back(std::move(values));
    }
    return db::RecordSet::fromRows(columns, std::move(data));
}

} // namespace orvex::reports
