#pragma once

#include "platform/db/RecordSet.h"
#include "platform/ui/DataCombo.h"

#include <QSignalBlocker>

#include <optional>

namespace orvex::reports {

// Fills a list from its rows, clearing it first; the first row is chosen
// when asked. No change signal reaches the screen's rules.
inline void fill(ui::DataCombo* list, const db::RecordSet& rows, const QString& text, const QString& key, bool first)
{
    const QSignalBlocker quiet(list);
    list->clearRows();
    list->setEditText(QString());
    if (rows.isEmpty())
        return;
    list->setRowSource(rows, text, key);
    if (first)
        list->setBoundValue(rows.value(0, key));
}

inline std::optional<qint64> chosenKey(const ui::DataCombo* list)
{
    if (!list || !list->hasChoice())
        return std::nullopt;
    return list->boundValue().toLongLong();
}


} // namespace orvex::reports
