/*
 * Builds a complete record entry screen from a RecordTableConfig: one control per field, an
 * optional probe button, a grid and the Tab order. m_controls runs parallel to m_config.fields,
 * and the same index is used for both throughout. A record travels from m_navigator through
 * showValue() into the controls, and back through enteredValue() into saveRow(). makeControl()
 * decides the widget class for each field kind, and clearFields(), showValue() and enteredValue()
 * cast on that basis, so a new kind needs a branch in all four.
 */
#include "RecordTableScreen.h"

#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/ScreenParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex::sms {

namespace {

ui::RecordEntryOptions tableOptions()
{
    ui::RecordEntryOptions options;
    // Column 0 is where fillGrid() puts the record's key.
    options.gridKeyColumn = 0;
    options.gridRefillRows = 7;
    // After Save, Update and Cancel the row with the highest key is shown.
    options.cancelShowsLatest = true;
    options.updateShowsLatest = true;
    return options;
}

ui::RecordEntryTexts tableTexts()
{
    ui::RecordEntryTexts texts;
    // The refusal to close carries the program's own title.
    texts.closeRefusalTitle.clear();
    return texts;
}

} // namespace

// The navigator is built from m_config, not from the parameter, which has been moved from. This
// needs m_config declared before m_navigator in the class, because members are initialised in
// declaration order.
RecordTableScreen::RecordTableScreen(db::Connection& connection, RecordTableConfig config, QWidget* parent)
    : RecordEntryScreen(tableTexts(), tableOptions(), parent), m_connection(connection), m_config(std::move(config)),
      m_navigator(connection, m_config.table, m_config.key, recordQuery(m_config))
{
    setObjectName(m_config.screenName);
    setWindowTitle(m_config.windowCaption);
    ui::setBackgroundPicture(this, m_config.backgroundKey);
    setSource(&m_navigator);

    auto* heading = ui::screenHeading(this, m_config.heading);
    auto* inputs = ui::fieldsFrame(this);
    auto* layout = new QGridLayout(inputs);
    int row = 0;
    // The layout has three columns: label, control and probe. Each path through the loop uses
    // exactly one row, and a control without a probe spans the last two columns.
    for (const TableField& field : m_config.fields) {
        QWidget* control = makeControl(inputs, field);
        // Appended for every field, before any `continue`, to keep the indexes in step with
        // m_config.fields.
        m_controls << control;
        // A list that a new record takes over from the shown one goes back
        // to it when the entry is cancelled.
        if (field.kind == TableField::IndexList && field.keepOnNew)
            restoreOnCancel(static_cast<QComboBox*>(control));
        // A check box carries its own caption, so it gets no label. It also skips the probe test
        // below, so a probe cannot be attached to one.
        if (field.kind == TableField::Check) {
            layout->addWidget(control, row++, 1, 1, 2);
            continue;
        }
        layout->addWidget(ui::namedLabel(inputs, field.labelName, field.caption), row, 0);
        // The probe names its list by box name, not by column. m_probe is set only when a field
        // matches.
        if (m_config.probe && m_config.probe->field == field.boxName) {
            m_probe = ui::namedButton(inputs, m_config.probe->buttonName, m_config.probe->caption);
            // Inside a QDialog a push button is auto-default unless told otherwise, and Enter
            // could then press it.
            m_probe->setAutoDefault(false);
            connect(m_probe, &QPushButton::clicked, this, [this] { ui::guarded([this] { probe(); }); });
            // Enter passes the probe by, as on every field: only Space or a
            // click runs it, so a typed port is kept.
            enterKeys()->setHandler(m_probe, [this] {
                ui::moveFocusByTab(this, m_probe);
                return true;
            });
            // Enter in the probed box goes on past the probe to the next
            // box, where the clerk types on: the probe is a stop for Tab only.
            enterKeys()->setHandler(control, [this, control] {
                // Starting the step from the probe lands one stop beyond it. When the probe cannot
                // take focus, the step starts from the box itself.
                ui::moveFocusByTab(this, ui::canTakeFocus(m_probe) ? static_cast<QWidget*>(m_probe) : control);
                return true;
            });
            layout->addWidget(control, row, 1);
            layout->addWidget(m_probe, row++, 2);
        } else {
            layout->addWidget(control, row++, 1, 1, 2);
        }
    }
    // `row` is now one past the last field, so the spare height gathers below the fields.
    layout->setRowStretch(row, 1);

    // Three entries per column, beginning with the key at width 0, which hides it. The columns
    // must follow the order in which fillGrid() adds its cells.
    QVariantList header{QStringLiteral("ID"), 0, 1};
    for (const GridColumn& column : m_config.grid)
        header << column.header << column.width << 1;
    const ui::ListPane list = ui::listPane(this, header, 1.2);
    list.grid->setWordWrap(true);
    setGrid(list.grid);
    arrangeScreen(heading, inputs, list.frame, 3, 2);

    QList<QWidget*> order;
    for (int i = 0; i < m_controls.size(); ++i) {
        order << m_controls[i];
        // The probe comes right after its box in the Tab order. A set m_probe implies that the
        // config has a probe, so the optional can be read here.
        if (m_probe && m_config.probe->field == m_config.fields[i].boxName)
            order << m_probe;
    }
    order << newButton() << editButton() << deleteButton() << closeButton() << list.grid;
    ui::setTabChain(order);

    resize(ui::twipsToPixels(10200), ui::twipsToPixels(5600));
}

QWidget* RecordTableScreen::makeControl(QWidget* parent, const TableField& field)
{
    switch (field.kind) {
    case TableField::Text:
    case TableField::NumberText: {
        QLineEdit* box = ui::namedLineEdit(parent, field.boxName, field.maxLength);
        if (field.kind == TableField::NumberText)
            ui::installNumberFilter(box, ui::NumberFilter::Strict);
        ui::selectAllOnFocus(box);
        return box;
    }
    case TableField::OpenList: {
        auto* list = new QComboBox(parent);
        list->setObjectName(field.boxName);
        list->setEditable(true);
        // Typed text stays in the edit box and is not added to the entries when Enter is pressed.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->addItems(field.entries);
        // lineEdit() exists only because the list was made editable above. A length of 0 keeps
        // Qt's own limit.
        if (field.maxLength > 0)
            list->lineEdit()->setMaxLength(field.maxLength);
        return list;
    }
    case TableField::NumberList:
    case TableField::IndexList: {
        auto* list = new QComboBox(parent);
        list->setObjectName(field.boxName);
        list->addItems(field.entries);
        // Qt selects the first entry when a list is filled, so the choice is taken back: nothing
        // is chosen until a record is shown.
        list->setCurrentIndex(-1);
        return list;
    }
    case TableField::Check: {
        auto* box = new QCheckBox(field.caption, parent);
        box->setObjectName(field.boxName);
        return box;
    }
    }
    return nullptr;
}

// Returns null when no field has the column; focus() accepts that.
QWidget* RecordTableScreen::control(const QString& column) const
{
    for (int i = 0; i < m_config.fields.size(); ++i) {
        if (m_config.fields[i].column == column)
            return m_controls[i];
    }
    return nullptr;
}

void RecordTableScreen::setFieldsEditable(bool editable)
{
    for (QWidget* control : m_controls)
        control->setEnabled(editable);
    if (m_probe)
        m_probe->setEnabled(editable);
}

// The probe changes the open list's content, so it is enabled only outside Browse.
void RecordTableScreen::modeChanged(Mode mode)
{
    if (m_probe)
        m_probe->setEnabled(mode != Browse);
}

// Sets the starting values of a new record. These can differ from what showValue() shows for a
// null: an open list starts with its first entry, not with nullText.
void RecordTableScreen::clearFields()
{
    for (int i = 0; i < m_controls.size(); ++i) {
        const TableField& field = m_config.fields[i];
        QWidget* control = m_controls[i];
        switch (field.kind) {
        case TableField::Text:
        case TableField::NumberText:
            static_cast<QLineEdit*>(control)->clear();
            break;
        case TableField::OpenList: {
            auto* list = static_cast<QComboBox*>(control);
            if (list->count() > 0)
                list->setCurrentIndex(0);
            // Set outright, so that a list without entries loses its old text too.
            list->setEditText(list->count() > 0 ? list->itemText(0) : QString());
            break;
        }
        case TableField::NumberList: {
            auto* list = static_cast<QComboBox*>(control);
            // findText() gives -1 when nullText is not among the entries, which leaves nothing
            // chosen.
            list->setCurrentIndex(list->findText(field.nullText));
            break;
        }
        case TableField::IndexList:
            // With keepOnNew the entry of the record shown before stays; the constructor has
            // registered such a list for restoring on cancel.
            if (!field.keepOnNew)
                static_cast<QComboBox*>(control)->setCurrentIndex(-1);
            break;
        case TableField::Check:
            static_cast<QCheckBox*>(control)->setChecked(false);
            break;
        }
    }
}

void RecordTableScreen::fillFields()
{
    for (int i = 0; i < m_controls.size(); ++i)
        showValue(i, m_navigator.field(m_config.fields[i].column));
}

// Puts one stored value into its control. Null is handled apart from 0 or an empty text in the
// text and list kinds: it takes the field's nullText or nullIndex.
void RecordTableScreen::showValue(int index, const QVariant& value)
{
    const TableField& field = m_config.fields[index];
    QWidget* control = m_controls[index];
    switch (field.kind) {
    case TableField::Text:
    case TableField::NumberText:
        static_cast<QLineEdit*>(control)->setText(value.isNull() ? field.nullText : value.toString());
        break;
    case TableField::OpenList:
        // Only the edit text is set, so a stored text that is not among the entries is shown as
        // well.
        static_cast<QComboBox*>(control)->setEditText(value.isNull() ? field.nullText : value.toString());
        break;
    case TableField::NumberList: {
        // A stored number the list does not hold shows no entry.
        const QString text = value.isNull() ? field.nullText : QString::number(value.toLongLong());
        static_cast<QComboBox*>(control)->setCurrentIndex(static_cast<QComboBox*>(control)->findText(text));
        break;
    }
    case TableField::IndexList: {
        auto* list = static_cast<QComboBox*>(control);
        int chosen = field.nullIndex;
        if (!value.isNull()) {
            bool ok = false;
            const qint64 stored = value.toLongLong(&ok);
            // An index outside the list shows no entry.
            chosen = ok && stored >= 0 && stored < list->count() ? int(stored) : -1;
        }
        list->setCurrentIndex(chosen);
        break;
    }
    case TableField::Check:
        static_cast<QCheckBox*>(control)->setChecked(!value.isNull() && value.toInt() != 0);
        break;
    }
}

// The counterpart of showValue(). A fixed list with nothing chosen gives a null value, while text
// kinds give a string that may be empty. What is shown is what gets saved: a null displayed as
// "9600" on a number list comes back as the number 9600.
QVariant RecordTableScreen::enteredValue(int index) const
{
    const TableField& field = m_config.fields[index];
    QWidget* control = m_controls[index];
    switch (field.kind) {
    case TableField::Text:
    case TableField::NumberText:
        return storedText(static_cast<QLineEdit*>(control)->text());
    case TableField::OpenList:
        return storedText(static_cast<QComboBox*>(control)->currentText());
    case TableField::NumberList: {
        auto* list = static_cast<QComboBox*>(control);
        return list->currentIndex() < 0 ? QVariant() : QVariant(list->currentText().toLongLong());
    }
    case TableField::IndexList: {
        const int chosen = static_cast<QComboBox*>(control)->currentIndex();
        return chosen < 0 ? QVariant() : QVariant(chosen);
    }
    case TableField::Check:
        return static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
    }
    return {};
}

void RecordTableScreen::fillGrid()
{
    ui::FlexGrid* list = grid();
    // Drops the records of the last fill; addRow() would otherwise append to them.
    list->setRows(1);
    const db::RecordSet rows = gridRows(m_connection, m_config);
    for (int r = 0; r < rows.recordCount(); ++r) {
        // The key goes first as text, matching the hidden header column and gridKeyColumn.
        QStringList cells{rows.value(r, m_config.key).toString()};
        for (const GridColumn& column : m_config.grid) {
            const QVariant value = rows.value(r, column.column);
            cells << (value.isNull() ? QString() : value.toString());
        }
        list->addRow(cells);
    }
}

QWidget* RecordTableScreen::firstField() const { return m_controls.isEmpty() ? nullptr : m_controls.first(); }

void RecordTableScreen::focus(QWidget* control)
{
    // A null or disabled control leaves the focus where it is, so callers need not check.
    if (control && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Stops at the first empty required field in config order, so the user sees one message at a time.
// Text is judged as it would be stored, so a box holding only spaces counts as empty. A check box
// yields 0 or 1 and is never missing.
bool RecordTableScreen::refusedAsMissing()
{
    for (int i = 0; i < m_controls.size(); ++i) {
        const TableField& field = m_config.fields[i];
        if (field.missing.isEmpty())
            continue;
        const QVariant value = enteredValue(i);
        if (value.isNull() || value.toString().isEmpty()) {
            ui::messages().info(field.missing);
            focus(m_controls[i]);
            return true;
        }
    }
    return false;
}

// Shared by insert and update: no key means a new row. False means that the entry was refused, the
// user told and nothing written. A database error is not caught here and reaches the caller.
bool RecordTableScreen::save(std::optional<qint64> key)
{
    if (refusedAsMissing())
        return false;
    RecordValues values;
    // Every field is written, changed or not, since saveRow() sets all the config's columns.
    for (int i = 0; i < m_controls.size(); ++i)
        values.insert(m_config.fields[i].column, enteredValue(i));
    if (saveRow(m_connection, m_config, key, values) == SaveResult::Duplicate) {
        ui::messages().info(m_config.duplicateText, m_config.duplicateTitle);
        // Brings the user to the field whose value another row already holds.
        focus(control(m_config.uniqueColumn));
        return false;
    }
    return true;
}

bool RecordTableScreen::insertRecord() { return save(std::nullopt); }

// The key comes from the navigator's current row, so that row must still be the one shown in the
// fields.
bool RecordTableScreen::updateRecord() { return save(m_navigator.currentKey()); }

void RecordTableScreen::deleteRecord() { deleteRow(m_connection, m_config, m_navigator.currentKey()); }

void RecordTableScreen::probe()
{
    if (!m_config.probe || !m_config.probe->entries)
        return;
    // Found by object name, which makeControl() sets from boxName, so that name must be unique
    // within the screen. The cast gives null when the widget is no combo box.
    auto* list = qobject_cast<QComboBox*>(findChild<QWidget*>(m_config.probe->field));
    if (!list)
        return;
    // Asked for before the list is touched, so an exception here leaves its entries and text as
    // they were.
    const QStringList entries = m_config.probe->entries();
    if (entries.isEmpty()) {
        // No port found: the list is empty and the typed text stays.
        const QString typed = list->currentText();
        // Clearing an editable combo box also empties its edit text, which is why the text is read
        // first and put back.
        list->clear();
        list->setEditText(typed);
        return;
    }
    list->clear();
    list->addItems(entries);
    // The first entry found replaces whatever was typed.
    list->setCurrentIndex(0);
}

} // namespace orvex::sms
