#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace orvex::db {
class Connection;
class RecordSet;
} // namespace orvex::db

namespace orvex::ui {

struct SearchColumn {
    int widthTwips = 0;     // 0 keeps the column in the list without showing it
    QString field;          // the query's column
    QString header;
};

// The pop-up lookup list: a modal list over the rows of a query with a filter
// box, handing back one column of the chosen row. Set up in the order the
// lookup procedures use: connection, caption, size, query text (its values
// bound, never pasted into the text), font, columns, then the return, search
// and order columns, the search mode, and ShowList.
class SearchList {
public:
    SearchList();

    void setListConnection(db::Connection* connection) { m_connection = connection; }
    db::Connection* listConnection() const { return m_connection; }

    void setSqlText(const QString& sql, const QVariantList& parameters = {});
    const QString& sqlText() const { return m_sql; }
    const QVariantList& parameters() const { return m_parameters; }

    void setListCaption(const QString& caption) { m_caption = caption; }
    const QString& listCaption() const { return m_caption; }
    void setListHeight(int twips) { m_heightTwips = twips; }
    int listHeight() const { return m_heightTwips; }
    void setListWidth(int twips) { m_widthTwips = twips; }
    int listWidth() const { return m_widthTwips; }
    QFont& listFont() { return m_font; }
    const QFont& listFont() const { return m_font; }

    void addColumn(int widthTwips, const QString& field, const QString& header);
    void clearColumns() { m_columns.clear(); }
    const QList<SearchColumn>& columns() const { return m_columns; }

    void setReturnField(const QString& field) { m_returnField = field; }
    const QString& returnField() const { return m_returnField; }
    void setSearchField(const QString& field) { m_searchField = field; }
    const QString& searchField() const { return m_searchField; }
    void setOrderField(const QString& field) { m_orderField = field; }
    const QString& orderField() const { return m_orderField; }
    // 2: the typed text may stand anywhere in the search column, in any letter case.
    void setSearchMode(int mode) { m_searchMode = mode; }
    int searchMode() const { return m_searchMode; }

    // Runs the query, ordered by the order column, and shows the list
    // modally; returns when it closes. SelectedValue becomes the return
    // column of the chosen row, or an empty value when the list was closed
    // without a choice or could not be shown: never the value of a list
    // shown before. Failures are not raised.
    void showList();
    const QVariant& selectedValue() const { return m_selected; }
    // The reason the last list could not be shown; empty when it could.
    const QString& lastError() const { return m_lastError; }

    // The rows of the query in list order (ShowList runs this). Throws DbError.
    db::RecordSet queryRows() const;

private:
    db::Connection* m_connection = nullptr;
    QString m_sql;
    QVariantList m_parameters;
    QString m_caption;
    int m_heightTwips = 10500;
    int m_widthTwips = 14750;
    QFont m_font;
    QList<SearchColumn> m_columns;
    QString m_returnField;
    QString m_searchField;
    QString m_orderField;
    int m_searchMode = 2;
    QVariant m_selected;
    QString m_lastError;
};

// Shows a lookup list to the user. The program shows a modal dialog; tests
// install a double that picks a row by value.
class SearchListPresenter {
public:
    virtual ~SearchListPresenter() = default;
    // Returns the index of the chosen row in `rows`, or -1 when the list was
    // closed without a choice.
    virtual int choose(const SearchList& list, const db::RecordSet& rows) = 0;

    static SearchListPresenter& current();
    // Installs a double (not owned); nullptr restores the dialog.
    static void install(SearchListPresenter* presenter);
};

// Whether a row's search text matches the typed text in the given mode.
bool searchMatches(const QString& searchText, const QString& typed, int searchMode);

} // namespace orvex::ui
