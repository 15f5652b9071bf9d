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
    // Rows name their columns alike, in the same order, mostly from the same
    // literals: the place found for the n-th name of a row serves the n-th
    // name of the next while the names are the same.
    std::vector<std::pair<QString, int>> lastPlaces;
    for (const NamedRow& row : rows) {
        QVariantList values(columns.size());
        std::size_t n = 0;
        for (const auto& [name, value] : row.values()) {
            if (n == lastPlaces.size())
                lastPlaces.emplace_back(QString(), -1);
            std::pair<QString, int>& last = lastPlaces[n++];
            if (last.second < 0 || last.first != name) {
                const auto at = position.constFind(name);
                if (at == position.cend())
                    throw report::ReportError(
                        QStringLiteral("The design %1 has no column %2.").arg(design.name, name));
                last = {name, *at};
            }
            values[last.second] = value;
        }
        data.push_back(std::move(values));
    }
    return db::RecordSet::fromRows(columns, std::move(data));
}

} // namespace orvex::reports
