#pragma once

#include "platform/db/RecordSet.h"
#include "platform/ui/SearchList.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <optional>

namespace orvex::test {

// Stands in for the user at a lookup list: records each list shown (its
// set-up and the rows its query returned) and picks the row whose column holds
// a value, or closes the list without a choice. Installed for its lifetime.
class ScriptedSearchList final : public ui::SearchListPresenter {
public:
    struct Shown {
        ui::SearchList list;
        db::RecordSet rows;
    };

    ScriptedSearchList() { SearchListPresenter::install(this); }
    ~ScriptedSearchList() override { SearchListPresenter::install(nullptr); }

    // The next list: choose the row whose column equals the value (a row that
    // is not there fails the test and closes the list without a choice).
    void pick(const QString& column, const QVariant& value) { m_script.push_back(Pick{column, value}); }
    // The next list is closed without a choice. Lists with nothing scripted
    // are closed too.
    void close() { m_script.push_back(std::nullopt); }

    int shownCount() const { return int(m_shown.size()); }
    const Shown& last() const;
    // The values of a column of the last list's rows, in list order.
    QVariantList column(const QString& name) const;

    int choose(const ui::SearchList& list, const db::RecordSet& rows) override;

private:
    struct Pick {
        QString column;
        QVariant value;
    };
    std::deque<std::optional<Pick>> m_script;
    std::deque<Shown> m_shown;
};

} // namespace orvex::test
