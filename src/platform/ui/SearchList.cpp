/*
 * Runs a query, lets the user pick one of its rows in a modal list, and keeps one column of that
 * row as the selected value. showList clears the last result, gets the rows from queryRows and
 * passes them, with the list's settings, to the current presenter, which answers a row index or
 * -1. The dialog fills its table once and afterwards only hides and shows rows, so table rows and
 * record set rows keep the same numbers. The settings must be complete before showList is called.
 */
#include "SearchList.h"

#include "KeyboardBack.h"

#include "FormHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvex::ui {

namespace {

// The order column goes into the query text, where a name cannot be bound as a parameter. Letters,
// digits and underscores pass, but "Title DESC" or "Items.Title" does not.
bool isName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(text).hasMatch();
}

// A list's caption without the dots that trail it.
QString listName(const QString& caption)
{
    // "Racks Search List ..." loses its three dots and then the blank before them, giving "Racks
    // Search List". A caption of dots alone gives an empty name.
    QString name = caption.simplified();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.trimmed();
}

// The modal list: a filter box over a table. Typing narrows the rows by the
// search column; Enter or a double click chooses the current row; Esc closes
// without a choice.
class SearchListDialog final : public QDialog {
public:
    SearchListDialog(const SearchList& list, const db::RecordSet& rows)
        : QDialog(QApplication::activeWindow()), m_list(list), m_rows(rows)
    {
        setObjectName(QStringLiteral("frm_SearchList"));
        setWindowTitle(list.listCaption());
        setModal(true);
        resize(twipsToPixels(list.listWidth()), twipsToPixels(list.listHeight()));
        setFont(list.listFont());

        // A screen reader names the box and the rows by the list's caption
        // ("Racks Search List ...").
        const QString name = listName(list.listCaption());
        m_filter = new QLineEdit(this);
        m_filter->setObjectName(QStringLiteral("txt_Search"));
        m_filter->setAccessibleName(name);
        m_table = new QTableWidget(this);
        m_table->setObjectName(QStringLiteral("lst_Rows"));
        m_table->setAccessibleName(name.isEmpty() ? QStringLiteral("Rows") : name + QStringLiteral(" rows"));
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->verticalHeader()->setVisible(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_filter);
        layout->addWidget(m_table);

        const QList<SearchColumn>& columns = list.columns();
        m_table->setColumnCount(int(columns.size()));
        for (int c = 0; c < columns.size(); ++c) {
            m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(columns.at(c).header));
            if (columns.at(c).widthTwips <= 0)
                m_table->setColumnHidden(c, true);
            else
                m_table->setColumnWidth(c, twipsToPixels(columns.at(c).widthTwips));
        }
        // Rows go in as the record set has them. Each item also carries its record set index,
        // which choose() reads back from column 0, hidden or not.
        m_table->setRowCount(rows.recordCount());
        for (int r = 0; r < rows.recordCount(); ++r) {
            for (int c = 0; c < columns.size(); ++c) {
                auto* item = new QTableWidgetItem(rows.value(r, columns.at(c).field).toString());
                item->setData(Qt::UserRole, r);
                m_table->setItem(r, c, item);
            }
        }
        // With the first row current from the start, Enter chooses it without any typing.
        if (rows.recordCount() > 0)
            m_table->selectRow(0);

        connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) { applyFilter(text); });
        connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { choose(r); });
        // Both controls are watched, so Enter chooses whichever of them has the focus.
        m_filter->installEventFilter(this);
        m_table->installEventFilter(this);
        m_filter->setFocus();
    }

    int chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(m_table->currentRow());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The arrow and page keys move through the rows while the focus stays in the filter
            // box. The forwarded event passes this filter again with the table as the watched
            // object, falls through to the base class and reaches the table.
            if (watched == m_filter) {
                QApplication::sendEvent(m_table, event);
                return true;
            }
            break;
        default:
            break;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void applyFilter(const QString& typed)
    {
        int first = -1;
        for (int r = 0; r < m_table->rowCount(); ++r) {
            // The text comes from the record set and not from the table, so the search column need
            // not be among the list's columns.
            const QString text = m_rows.value(r, m_list.searchField()).toString();
            const bool show = searchMatches(text, typed, m_list.searchMode());
            m_table->setRowHidden(r, !show);
            if (show && first < 0)
                first = r;
        }
        // Enter after typing takes the first match. With no match the current row stays current,
        // but it is hidden by then and choose() refuses it.
        if (first >= 0)
            m_table->selectRow(first);
        else
            m_table->clearSelection();
    }

    void choose(int tableRow)
    {
        // Enter may arrive with no current row (-1) or with one the filter has hidden; the dialog
        // then stays open.
        if (tableRow < 0 || m_table->isRowHidden(tableRow) || !m_table->item(tableRow, 0))
            return;
        m_chosen = m_table->item(tableRow, 0)->data(Qt::UserRole).toInt();
        accept();
    }

    // Both are references, so the list and its rows must outlive the dialog. They do, since exec()
    // returns before the presenter does.
    const SearchList& m_list;
    const db::RecordSet& m_rows;
    QLineEdit* m_filter = nullptr;
    QTableWidget* m_table = nullptr;
    int m_chosen = -1;
};

class DialogPresenter final : public SearchListPresenter {
public:
    int choose(const SearchList& list, const db::RecordSet& rows) override
    {
        // Closed, the list gives the keyboard back to the screen it was
        // opened from, as a box does.
        const KeyboardBack back;
        SearchListDialog dialog(list, rows);
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
    }
};

SearchListPresenter* installed = nullptr;

} // namespace

// The application font is copied here; a later change of it does not reach this list.
SearchList::SearchList() { m_font = QApplication::font(); }

void SearchList::setSqlText(const QString& sql, const QVariantList& parameters)
{
    m_sql = sql;
    m_parameters = parameters;
}

void SearchList::addColumn(int widthTwips, const QString& field, const QString& header)
{
    m_columns.append({widthTwips, field, header});
}

db::RecordSet SearchList::queryRows() const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The lookup list has no connection."));
    // The query becomes a derived table, so the order column is looked up among its result
    // columns: ordered by Title, the text ends in ") SearchRows ORDER BY Title". The wrapper adds
    // no parameters, so the bound values keep their positions.
    QString sql = QStringLiteral("SELECT * FROM (%1) SearchRows").arg(m_sql);
    if (!m_orderField.isEmpty()) {
        if (!isName(m_orderField))
            throw db::DbError(QStringLiteral("The lookup list cannot be ordered by %1.").arg(m_orderField));
        sql += QStringLiteral(" ORDER BY ") + m_orderField;
    }
    return m_connection->query(sql, m_parameters);
}

void SearchList::showList()
{
    m_selected = QVariant();
    m_lastError.clear();
    try {
        const db::RecordSet rows = queryRows();
        const int chosen = SearchListPresenter::current().choose(*this, rows);
        // An installed presenter may answer any number. Of three rows only 0 to 2 are taken;
        // anything else leaves the value empty.
        if (chosen >= 0 && chosen < rows.recordCount())
            m_selected = rows.value(chosen, m_returnField);
    } catch (const std::exception& error) {
        // The lookup lists ignore their failures: the caller gets an empty value.
        m_selected = QVariant();
        // An empty value alone does not tell a failure from a list closed without a choice; this
        // text does.
        m_lastError = QString::fromUtf8(error.what());
        qWarning("Lookup list \"%s\" failed: %s", qPrintable(m_caption), error.what());
    }
}

SearchListPresenter& SearchListPresenter::current()
{
    static DialogPresenter dialog;
    return installed ? *installed : dialog;
}

void SearchListPresenter::install(SearchListPresenter* presenter) { installed = presenter; }

bool searchMatches(const QString& searchText, const QString& typed, int searchMode)
{
    // Blanks around the typed text do not count, and blank text matches every row. "ack" finds
    // "Rack 7" in mode 2, while any other mode needs the start of the text, such as "ra".
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return true;
    if (searchMode == 2)
        return searchText.contains(wanted, Qt::CaseInsensitive);
    return searchText.startsWith(wanted, Qt::CaseInsensitive);
}

} // namespace orvex::ui
