/*
 * Drives one code-and-title table from a CodeTitleScreenConfig: the constructor builds the boxes,
 * and the overrides at the end answer the calls of RecordEntryScreen. Records are read through
 * m_navigator, whose query applyScope() rebuilds from the table's scope and the chosen parent, so
 * whatever lists, numbers or writes rows depends on the scope being applied first. Stored values
 * reach the boxes through fillFields() and showExtra() and come back through enteredRecord() and
 * extraValue(), which must stay mirror images. Adding and editing meet in save(), which leaves the
 * database rules to the catalogue functions and turns their refusals into a message and a focus.
 */
#include "CodeTitleScreen.h"


#include "platform/ui/NumberText.h"

#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/UrduLineEdit.h"
#include "common/CheckReferences.h"
#include "common/CodeBoxes.h"
#include "platform/ui/UrduKey.h"
#include "platform/db/TextOrder.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::catalogue {

namespace {

// The one-line box or the box of several lines of a text field; an Urdu box
// takes the Urdu keyboard.
QWidget* makeTextBox(QWidget* parent, const QString& name, int maxLength, bool multiLine, bool urdu,
                     bool lineBreaks = false)
{
    // Callers get a plain QWidget because the box may be of either kind, and so they read and
    // write it through ui::boxText and ui::setBoxText. lineBreaks counts only for a box of several
    // lines.
    const auto urduKeys = [](char32_t typed) { return ui::urduKey(typed); };
    if (multiLine) {
        auto* box = new ui::MultiLineEdit(parent);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        if (urdu)
            box->setUrdu(urduKeys);
        // A name wraps over the lines but stays one line of text.
        box->setAcceptsLineBreaks(lineBreaks);
        return box;
    }
    QLineEdit* box = urdu ? new ui::UrduLineEdit(parent, urduKeys) : new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

// The base class reads config.texts and config.options before config is moved into m_config.
// m_navigator takes its table and key from m_config, so m_config must stay declared ahead of it in
// the class; after the move only m_config may be used.
CodeTitleScreen::CodeTitleScreen(db::Connection& connection, CodeTitleScreenConfig config, QWidget* parent)
    : RecordEntryScreen(config.texts, [&] {
          // Column 0 is fixed here whatever the configuration says, because the header below and
          // fillGrid() both put the record's key in the first column.
          ui::RecordEntryOptions options = config.options;
          options.gridKeyColumn = 0;
          return options;
      }(), parent),
      m_connection(connection), m_config(std::move(config)),
      m_navigator(connection, m_config.table.table, m_config.table.key)
{
    setObjectName(m_config.screenName);
    setWindowTitle(m_config.windowCaption);
    // The captions of the boxes are entered by column name, so that a refused text can be named
    // the way the user sees it. An entry the configuration already had for the same column is
    // replaced.
    m_config.table.captions.insert(m_config.table.code, common::captionOf(m_config.codeLabel));
    m_config.table.captions.insert(m_config.table.name, common::captionOf(m_config.titleLabel));
    m_config.table.captions.insert(m_config.table.urduName, common::captionOf(m_config.urduLabel));
    for (const ExtraBox& extra : m_config.extraBoxes)
        m_config.table.captions.insert(extra.column, common::captionOf(extra.caption));
    ui::setBackgroundPicture(this, m_config.backgroundKey);
    // The base class gets a pointer to a member, which lives as long as the screen. The chooser
    // does not exist yet, so this first applyScope() takes the scope values just as they were
    // configured.
    setSource(&m_navigator);
    applyScope();

    auto* heading = ui::screenHeading(this, m_config.heading);
    auto* inputs = ui::fieldsFrame(this);
    auto* fields = new QGridLayout(inputs);
    // The counter moves on only for what takes a row of its own. With a chooser and two extra
    // boxes, one of them beside the code, the rows are chooser 0, code 1, title 2, Urdu title 3
    // and the other extra box 4, and the stretch goes to row 5.
    int row = 0;
    if (m_config.chooser) {
        m_chooser = new ui::DataCombo(inputs);
        m_chooser->setObjectName(m_config.chooser->comboName);
        m_chooser->emptyWhenLeftUnchosen();
        // The parent of the listed records, not a field of the shown one.
        restoreOnCancel(m_chooser);
        fields->addWidget(ui::namedLabel(inputs, m_config.chooser->labelName, m_config.chooser->labelCaption), row, 0);
        fields->addWidget(m_chooser, row++, 1, 1, 2);
        // The handler runs for changes in any mode; rescope() itself decides whether the list may
        // follow.
        connect(m_chooser, &ui::DataCombo::choiceChanged, this, [this] { ui::guarded([this] { rescope(); }); });
    }
    m_code = new QLineEdit(inputs);
    m_code->setObjectName(m_config.codeBoxName);
    // Never typed into, and a code the program puts in is never cut: in the
    // font it shows the code in.
    m_code->setEnabled(false);
    // The font has to be set before the width is fitted, since the room the places need depends on
    // it.
    if (m_config.boxPoints > 0)
        ui::boxFont(m_code, m_config.boxPoints, true);
    ui::fitToPlaces(m_code, ui::codePlaces(m_code));
    m_flag = new QCheckBox(m_config.flagCaption, inputs);
    m_flag->setObjectName(m_config.flagBoxName);
    m_title = makeTextBox(inputs, m_config.titleBoxName, m_config.titleMaxLength, m_config.titleMultiLine, false);
    QFont titleFont = m_title->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    if (auto* lines = qobject_cast<ui::MultiLineEdit*>(m_title))
        lines->setVisibleLines(2);
    if (auto* lines = qobject_cast<ui::MultiLineEdit*>(m_urdu))
        lines->setVisibleLines(2);
    m_urdu = makeTextBox(inputs, m_config.urduBoxName, m_config.urduMaxLength, m_config.urduMultiLine, true);
    // m_extras gets one box for each entry of extraBoxes, in the same order. The code below pairs
    // the two lists by index alone, so neither may be reordered or filtered by itself.
    for (const ExtraBox& extra : m_config.extraBoxes)
        m_extras << makeExtraBox(inputs, extra);
    fields->addWidget(ui::namedLabel(inputs, m_config.codeLabelName, m_config.codeLabel), row, 0);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    for (int i = 0; i < m_extras.size(); ++i) {
        const ExtraBox& extra = m_config.extraBoxes[i];
        if (!extra.besideCode)
            continue;
        codeRow->addWidget(ui::namedLabel(inputs, extra.labelName, extra.caption));
        codeRow->addWidget(m_extras[i]);
    }
    codeRow->addWidget(m_flag);
    fields->addLayout(codeRow, row++, 1, 1, 2);
    fields->addWidget(ui::namedLabel(inputs, m_config.titleLabelName, m_config.titleLabel), row, 0);
    fields->addWidget(m_title, row++, 1, 1, 2);
    fields->addWidget(ui::namedLabel(inputs, m_config.urduLabelName, m_config.urduLabel), row, 0);
    fields->addWidget(m_urdu, row++, 1, 1, 2);
    for (int i = 0; i < m_extras.size(); ++i) {
        const ExtraBox& extra = m_config.extraBoxes[i];
        if (extra.besideCode)
            continue;
        fields->addWidget(ui::namedLabel(inputs, extra.labelName, extra.caption), row, 0);
        fields->addWidget(m_extras[i], row++, 1, 1, 2);
    }
    fields->setRowStretch(row, 1);
    if (m_config.boxColour.isValid())
        ui::colourBoxes(inputs, m_config.boxColour);
    if (m_config.boxPoints > 0)
        ui::boxFonts(inputs, m_config.boxPoints, true);

    // Typing the title starts the Urdu title as the same text.
    const auto copyToUrdu = [this](const QString& text) { ui::setBoxText(m_urdu, text); };
    // A line edit sends textEdited for the user's typing but not for setText, so filling the boxes
    // from a record leaves its stored Urdu title alone. Typing in the title replaces the whole
    // Urdu text, also when an existing record is edited, so a different Urdu title is entered
    // after the title.
    if (auto* line = qobject_cast<QLineEdit*>(m_title))
        connect(line, &QLineEdit::textEdited, this, copyToUrdu);
    else
        connect(static_cast<ui::MultiLineEdit*>(m_title), &ui::MultiLineEdit::textEdited, this, copyToUrdu);
    ui::selectAllOnFocus(m_title);
    ui::selectAllOnFocus(m_urdu);

    // Each column is described by three values, of which the second is its width: the key column
    // is 0 wide, there for the program and not for the reader. The columns must match in number
    // and order the cells that fillGrid() adds.
    QVariantList header{m_config.gridKeyHeader, 0, 1};
    if (m_config.gridShowsCode)
        header << m_config.gridCodeHeader << m_config.gridCodeWidth << 4;
    header << m_config.gridNameHeader << m_config.gridNameWidth << 1;
    const ui::ListPane list = ui::listPane(this, header, 1.5);
    m_grid = list.grid;
    setGrid(m_grid);
    arrangeScreen(heading, inputs, list.frame, 3, 2);
    for (QFrame* frame : {inputs, commandFrame(), list.frame})
        ui::colourFrame(frame, ui::frameGrey());

    // The tab order is built apart from the layout because the flag can sit on the code's row and
    // still be reached last, after the grid.
    QList<QWidget*> order;
    if (m_chooser)
        order << m_chooser;
    order << m_code;
    for (int i = 0; i < m_extras.size(); ++i) {
        if (m_config.extraBoxes[i].besideCode)
            order << m_extras[i];
    }
    if (!m_config.flagLastInTabOrder)
        order << m_flag;
    order << m_title << m_urdu;
    for (int i = 0; i < m_extras.size(); ++i) {
        if (!m_config.extraBoxes[i].besideCode)
            order << m_extras[i];
    }
    order << newButton() << editButton() << deleteButton() << closeButton() << m_grid;
    if (m_config.flagLastInTabOrder)
        order << m_flag;
    ui::setTabChain(order);

    // A twip is 1/1440 inch. At 96 dots per inch 15 twips make one pixel, which gives 738 by 461.
    resize(ui::twipsToPixels(11070), ui::twipsToPixels(6915));
}

// Run this before anything that reads m_config.table.scope or the navigator's query, because a new
// choice in the chooser changes neither by itself.
void CodeTitleScreen::applyScope()
{
    if (m_chooser) {
        // With nothing chosen the term becomes null, which narrows nothing, rather than keeping
        // the parent chosen before. Only the term of the chooser's column changes: with Type = 1
        // and a region in the scope, Type stays 1. The names are compared exactly, so the column
        // must be spelled alike in both places, capitals included.
        const QVariant chosen = m_chooser->hasChoice() ? m_chooser->boundValue() : QVariant();
        for (ScopeTerm& term : m_config.table.scope) {
            if (term.column == m_config.chooser->column)
                term.value = chosen;
        }
    }
    // The query and its parameters are set as a pair, since a null term can change the text of the
    // one and the length of the other.
    m_navigator.state().baseSql = recordQuery(m_config.table);
    m_navigator.state().baseParams = recordQueryParams(m_config.table);
}

// Without a chooser the base class does the loading. With one, the parents have to be listed and
// the first of them chosen before there is a scope to show records for.
void CodeTitleScreen::loadRecords()
{
    if (!m_chooser) {
        RecordEntryScreen::loadRecords();
        return;
    }
    // An empty countQuery skips this check, and the screen stays open without parents.
    if (!m_config.chooser->countQuery.isEmpty() &&
        m_connection.scalar(m_config.chooser->countQuery).toLongLong() == 0) {
        ui::messages().info(m_config.chooser->noneDefined);
        closeLater();
        return;
    }
    setStatusText(texts().loading);
    // Browse has to be set before rescope() is called below, as rescope() does nothing in another
    // mode.
    setMode(Browse);
    setFieldsEditable(false);
    // The ORDER BY is appended here, so listQuery must end without one. The key as second term
    // gives parents of the same name a fixed order, and with it a fixed first choice.
    const db::RecordSet parents =
        m_connection.query(m_config.chooser->listQuery + QStringLiteral(" ORDER BY ")
                           + db::textOrder(m_connection, m_config.chooser->listField) + QStringLiteral(", ")
                           + m_config.chooser->boundColumn);
    {
        // Filling the list and choosing the first parent would otherwise send choiceChanged and
        // load the records at once; blocked, they are loaded one time by the rescope() below.
        const QSignalBlocker block(m_chooser);
        m_chooser->setRowSource(parents, m_config.chooser->listField, m_config.chooser->boundColumn);
        if (parents.recordCount() > 0)
            m_chooser->setBoundValue(parents.value(0, m_config.chooser->boundColumn));
    }
    if (parents.recordCount() > 0) {
        rescope();
    } else if (m_config.chooser->countQuery.isEmpty()) {
        // No parent to choose: the rows of every parent.
        applyScope();
        showLatestRecord();
    }
    focusNewButton();
}

// While a record is being added or edited a new choice must not move the list away from under it.
// The choice then only decides the parent that save() writes.
void CodeTitleScreen::rescope()
{
    if (mode() != Browse || !m_chooser || !m_chooser->hasChoice())
        return;
    applyScope();
    showLatestRecord();
}

void CodeTitleScreen::modeChanged(Mode mode)
{
    // Back to browsing (after a save or a cancel) the list and the navigator
    // follow the parent chosen now, so the record shown is always one of the
    // listed parent's.
    if (mode == Browse)
        applyScope();
}

QWidget* CodeTitleScreen::focusAfterCancel() const
{
    return m_config.cancelFocusesNew ? nullptr : m_chooser;
}

// The base class switches the fields with its modes, but two boxes don't follow: the code is
// numbered by the program and stays disabled, and the chooser stays enabled, since it selects the
// list while browsing and the parent while editing.
void CodeTitleScreen::setFieldsEditable(bool editable)
{
    m_code->setEnabled(false);
    m_title->setEnabled(editable);
    m_urdu->setEnabled(editable);
    m_flag->setEnabled(editable);
    for (QWidget* box : m_extras)
        box->setEnabled(editable);
    if (m_chooser)
        m_chooser->setEnabled(true);
}

void CodeTitleScreen::clearFields()
{
    m_code->clear();
    ui::setBoxText(m_title, QString());
    ui::setBoxText(m_urdu, QString());
    // The extra boxes start from their configured values and not always empty: a date box with
    // clearedDateDays = 30 shows the day 30 days from today. An empty clearedText is passed on as
    // null, which showExtra() shows as an empty box.
    for (int i = 0; i < m_extras.size(); ++i) {
        const ExtraBox& extra = m_config.extraBoxes[i];
        if (extra.kind == ExtraBox::Date)
            showExtra(i, QDate::currentDate().addDays(extra.clearedDateDays));
        else
            showExtra(i, extra.clearedText.isEmpty() ? QVariant() : QVariant(extra.clearedText));
    }
    m_flag->setChecked(false);
}

void CodeTitleScreen::fillFields()
{
    const auto text = [this](const QString& field) {
        const QVariant value = m_navigator.field(field);
        return value.isNull() ? QString() : value.toString();
    };
    m_code->setText(text(m_config.table.code));
    ui::setBoxText(m_title, text(m_config.table.name));
    ui::setBoxText(m_urdu, text(m_config.table.urduName));
    for (int i = 0; i < m_extras.size(); ++i)
        showExtra(i, m_navigator.field(m_config.extraBoxes[i].column));
    // A Null flag reads as 0. With flagTickedMeansZero a stored 0 shows ticked and a stored 1
    // unticked; enteredRecord() turns it round again, so both places must change together.
    const bool stored = m_navigator.field(m_config.table.flag).toInt() != 0;
    m_flag->setChecked(m_config.flagTickedMeansZero ? !stored : stored);
}

void CodeTitleScreen::fillGrid()
{
    // The rows of the last fill are dropped first, as addRow() only appends. The rows then come in
    // the order of gridRows(), under the same scope as the navigator.
    m_grid->setRows(1);
    const db::RecordSet rows = gridRows(m_connection, m_config.table);
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells{rows.value(r, m_config.table.key).toString()};
        if (m_config.gridShowsCode)
            cells << rows.value(r, m_config.table.code).toString();
        cells << rows.value(r, m_config.table.name).toString();
        m_grid->addRow(cells);
    }
}

// The scope is applied first because the next code may count within the chosen parent. The number
// is kept in m_nextCode, since the fields are cleared before prepareNewRecord() can show it. The
// limits passed on are the length of the code box and the highest code the column holds.
bool CodeTitleScreen::newRefused()
{
    applyScope();
    m_nextCode = nextCode(m_connection, m_config.table);
    return common::refuseNextCode(m_nextCode, codeCaption(m_config.table), m_code->maxLength(),
                                  m_config.table.codeLimit);
}

void CodeTitleScreen::prepareNewRecord()
{
    // New has applied the scope and found the code (newRefused).
    m_code->setText(QString::number(m_nextCode));
    // newFlagTicked is the state of the box, not the stored value: with flagTickedMeansZero a
    // ticked new record is saved with its flag off.
    m_flag->setChecked(m_config.newFlagTicked);
}

QWidget* CodeTitleScreen::firstField() const
{
    // Only a new record can start in the chooser; editing starts in the title.
    if (mode() == Add && m_config.newFocusesChooser && m_chooser)
        return m_chooser;
    return m_title;
}

QWidget* CodeTitleScreen::makeExtraBox(QWidget* parent, const ExtraBox& extra)
{
    if (extra.kind == ExtraBox::Date) {
        auto* date = new ui::DateEdit(parent);
        date->setObjectName(extra.boxName);
        date->setNullable(true);
        return date;
    }
    // This is tested before the kind, so a box of several lines gets no digit check even when its
    // kind is Digits or Number. Unlike the title, it accepts line breaks.
    if (extra.multiLine) {
        QWidget* box = makeTextBox(parent, extra.boxName, extra.maxLength, true, false, true);
        static_cast<ui::MultiLineEdit*>(box)->setVisibleLines(3);
        ui::selectAllOnFocus(box);
        return box;
    }
    auto* box = new QLineEdit(parent);
    box->setObjectName(extra.boxName);
    box->setMaxLength(extra.maxLength);
    if (extra.kind == ExtraBox::Digits || extra.kind == ExtraBox::Number) {
        // Digits and one decimal point: blanks, signs, "$" and "," are refused.
        box->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
    }
    ui::selectAllOnFocus(box);
    return box;
}

void CodeTitleScreen::showExtra(int index, const QVariant& value)
{
    const ExtraBox& extra = m_config.extraBoxes[index];
    if (extra.kind == ExtraBox::Date) {
        // A date may arrive as text or with a time. Its first ten characters are the ISO date, so
        // "2024-03-05T00:00:00" gives 5 March 2024. A null value is passed on unchanged and leaves
        // the box empty.
        QVariant date = value;
        if (!date.isNull() && date.typeId() != QMetaType::QDate)
            date = QDate::fromString(date.toString().left(10), Qt::ISODate);
        static_cast<ui::DateEdit*>(m_extras[index])->setValue(date);
        return;
    }
    QWidget* box = m_extras[index];
    if (value.isNull())
        ui::setBoxText(box, QString());
    else if (extra.kind == ExtraBox::Number)
        ui::setBoxText(box, ui::plainNumber(value.toDouble()));
    else
        ui::setBoxText(box, value.toString());
}

QVariant CodeTitleScreen::extraValue(int index) const
{
    const ExtraBox& extra = m_config.extraBoxes[index];
    if (extra.kind == ExtraBox::Date)
        return static_cast<ui::DateEdit*>(m_extras[index])->value();
    const QString text = ui::boxText(m_extras[index]);
    // Only Number is turned into a number. Digits stays text, so a phone number keeps its leading
    // zeros.
    if (extra.kind == ExtraBox::Number)
        return ui::leadingNumber(text);
    return text;
}

// Collects what the boxes hold without checking it; the catalogue functions do that when saving.
// The key is not set here, because a new record has none; save() adds it for an update. An empty
// code box gives code 0.
CodeTitleRecord CodeTitleScreen::enteredRecord() const
{
    CodeTitleRecord record;
    record.code = m_code->text().trimmed().toLongLong();
    record.name = ui::boxText(m_title);
    record.urduName = ui::boxText(m_urdu);
    record.flag = m_config.flagTickedMeansZero ? !m_flag->isChecked() : m_flag->isChecked();
    for (int i = 0; i < m_extras.size(); ++i)
        record.extras.insert(m_config.extraBoxes[i].column, extraValue(i));
    return record;
}

// Finds the box to focus when the text of a column is refused. Other columns, such as the code,
// give null, and the caller then shows the message without moving the focus.
QWidget* CodeTitleScreen::boxOfColumn(const QString& column) const
{
    if (column.compare(m_config.table.name, Qt::CaseInsensitive) == 0)
        return m_title;
    if (column.compare(m_config.table.urduName, Qt::CaseInsensitive) == 0)
        return m_urdu;
    for (int i = 0; i < m_extras.size(); ++i) {
        if (column.compare(m_config.extraBoxes[i].column, Qt::CaseInsensitive) == 0)
            return m_extras[i];
    }
    return nullptr;
}

// Returns true when there was a problem, after telling the user, so that save() can stop there.
bool CodeTitleScreen::refused(CodeTitleProblem problem)
{
    if (problem == CodeTitleProblem::None)
        return false;
    ui::messages().info(problemText(m_config.table, problem), problemTitle(problem));
    QWidget* box = nullptr;
    switch (problem) {
    case CodeTitleProblem::TitleMissing:
    case CodeTitleProblem::NameTaken:
        box = m_title;
        break;
    case CodeTitleProblem::ScopeMissing:
        box = m_chooser;
        break;
    default:
        box = m_code;
        break;
    }
    // The code box is always disabled, so a problem with the code leaves the focus where it was.
    // The chooser is null on a screen without one.
    if (box && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CodeTitleScreen::save(bool adding)
{
    // The parent written is the one chosen at the moment of saving.
    const QString scopeSql = m_navigator.state().baseSql;
    const QVariantList scopeParams = m_navigator.state().baseParams;
    applyScope();
    CodeTitleRecord record = enteredRecord();
    if (!adding)
        record.id = m_navigator.currentKey();
    const CodeTitleSave saved =
        adding ? catalogue::insertRecord(m_connection, m_config.table, record)
               : catalogue::updateRecord(m_connection, m_config.table, record);
    // A refused text comes with its own message and column, so it is handled before the general
    // problems, whose texts come from the table.
    if (saved.textRefusal) {
        ui::messages().info(saved.textRefusal->text, problemTitle(saved.problem));
        QWidget* box = boxOfColumn(saved.textRefusal->column);
        if (box && box->isEnabled())
            box->setFocus(Qt::OtherFocusReason);
        m_navigator.state().baseSql = scopeSql;
        m_navigator.state().baseParams = scopeParams;
        return false;
    }
    if (refused(saved.problem)) {
        m_navigator.state().baseSql = scopeSql;
        m_navigator.state().baseParams = scopeParams;
        return false;
    }
    return true;
}

bool CodeTitleScreen::insertRecord() { return save(true); }

bool CodeTitleScreen::updateRecord() { return save(false); }

void CodeTitleScreen::deleteRecord()
{
    // The namespace has to be written out, as the method of the same name would hide the function.
    // The checks are made beforehand in deleteRefused().
    catalogue::deleteRecord(m_connection, m_config.table, m_navigator.currentKey());
}

// An empty text means the record may be changed. That is also the answer when no lock rule is
// configured or no record is shown.
QString CodeTitleScreen::lockedText() const
{
    if (!m_config.lockedRecord || !m_navigator.hasRecord())
        return {};
    return m_config.lockedRecord(m_navigator.currentKey());
}

// The checks run from the record's own lock over the configured guard to the references in other
// tables, and the first to refuse ends the delete, so the user gets one reason and not several.
bool CodeTitleScreen::deleteRefused()
{
    if (const QString locked = lockedText(); !locked.isEmpty()) {
        ui::messages().critical(locked, texts().deleteQuestionTitle);
        return true;
    }
    if (m_config.deleteGuard &&
        m_config.deleteGuard(m_connection, m_navigator.currentKey(), cleanTitle(ui::boxText(m_title))))
        return true;
    return common::checkReferences(m_connection, m_config.table.table, m_config.table.key, m_navigator.currentKey());
}

// Asks the same lockedText() as deleteRefused() and recordShown(), so the buttons and the refusals
// follow one rule.
bool CodeTitleScreen::editRefused()
{
    const QString locked = lockedText();
    if (locked.isEmpty())
        return false;
    ui::messages().info(locked, texts().editValidationTitle);
    return true;
}

void CodeTitleScreen::recordShown()
{
    // A record the screen must not change offers neither Edit nor Delete.
    if (mode() == Browse && !lockedText().isEmpty()) {
        // The buttons are only switched off here, never on again.
        editButton()->setEnabled(false);
        deleteButton()->setEnabled(false);
    }
}

} // namespace orvex::catalogue
