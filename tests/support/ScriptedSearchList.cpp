/*
 * Plays back one scripted step for each lookup list: the list and its rows are recorded first,
 * then the step's row index is returned, or -1 for no choice.
 */
#include "ScriptedSearchList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvex::test {

// The reference stays valid while later lists are shown, because appending to a deque does not
// move its elements.
const ScriptedSearchList::Shown& ScriptedSearchList::last() const
{
    if (m_shown.empty())
        throw std::logic_error("No lookup list was shown.");
    return m_shown.back();
}

QVariantList ScriptedSearchList::column(const QString& name) const
{
    QVariantList values;
    const db::RecordSet& rows = last().rows;
    for (int r = 0; r < rows.recordCount(); ++r)
        values << rows.value(r, name);
    return values;
}

int ScriptedSearchList::choose(const ui::SearchList& list, const db::RecordSet& rows)
{
    m_shown.push_back({list, rows});
    if (m_script.empty())
        return -1;
    const std::optional<Pick> step = m_script.front();
    m_script.pop_front();
    if (!step)
        return -1;
    for (int r = 0; r < rows.recordCount(); ++r) {
        // The first matching row wins when several rows hold the value.
        if (db::sameValue(rows.value(r, step->column), step->value))
            return r;
    }
    ADD_FAILURE() << "The list \"" << list.listCaption().toStdString() << "\" has no row with " 
                  << step->column.toStdString() << " = " << step->value.toString().toStdString();
    return -1;
}

} // namespace orvex::test
