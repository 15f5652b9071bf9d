/*
 * Runs a screen for entering records, which is in one of three modes: Browse, Add or Edit. One
 * button serves as New, Save and Update and another as Close and Cancel, with m_mode deciding what
 * a click does. After the source has moved, the steps keep their order: setMode, whose enabling
 * reads the record count, then refillGrid where the list may have changed, then showRecord. Rights
 * decide the enabling in setMode and are asked again in actionAllowed when a button is used.
 * Cancel puts back the choices that rememberChoosers kept before the entry began.
 */
#include "RecordEntryScreen.h"

#include "DataCombo.h"
#include "EscapeKey.h"
#include "FlexGrid.h"
#include "FocusMovement.h"
#include "FormHelpers.h"
#include "Messages.h"
#include "ScreenActivation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace orvex::ui {

namespace {

// The parent must already have its layout, as the button is added to it here. With autoDefault
// off, Enter in a dialog does not press the button from another control.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    parent->layout()->addWidget(button);
    return button;
}

QString plain(qint64 number) { return QString::number(number); }

} // namespace

RecordEntryScreen::RecordEntryScreen(const RecordEntryTexts& texts, const RecordEntryOptions& options,
                                     QWidget* parent)
    : QWidget(parent), m_texts(texts), m_options(options)
{
    m_commandFrame = new QFrame(this);
    m_commandFrame->setObjectName(QStringLiteral("Frame2"));
    new QHBoxLayout(m_commandFrame);
    m_new = makeButton(m_commandFrame, "cmd_New", QStringLiteral("&New"));
    m_edit = makeButton(m_commandFrame, "cmd_Edit", QStringLiteral("&Edit"));
    m_delete = makeButton(m_commandFrame, "cmd_Delete", m_texts.deleteCaption);
    // m_print and the four navigation buttons are made just when the options ask for them, which
    // is why setMode tests them for null.
    if (options.printButton)
        m_print = makeButton(m_commandFrame, "cmd_Print", QStringLiteral("&Print"));
    m_close = makeButton(m_commandFrame, "cmd_Close", QStringLiteral("&Close"));

    m_navigationFrame = new QFrame(this);
    m_navigationFrame->setObjectName(QStringLiteral("FrameNavigation"));
    new QHBoxLayout(m_navigationFrame);
    if (options.navigationButtons) {
        m_first = makeButton(m_navigationFrame, "cmd_First", QStringLiteral("&First"));
        m_previous = makeButton(m_navigationFrame, "cmd_Previous", QStringLiteral("Pre&vious"));
        m_next = makeButton(m_navigationFrame, "cmd_Next", QStringLiteral("Ne&xt"));
        m_last = makeButton(m_navigationFrame, "cmd_Last", QStringLiteral("&Last"));
        // navigate takes a key or a direction in one number: a positive number is a record's key,
        // -1 to -4 are the moves of these four buttons, and 0 is passed where the latest record is
        // wanted. Keys must therefore be above 0.
        connect(m_first, &QPushButton::clicked, this, [this] { navigateTo(-1); });
        connect(m_previous, &QPushButton::clicked, this, [this] { navigateTo(-2); });
        connect(m_next, &QPushButton::clicked, this, [this] { navigateTo(-3); });
        connect(m_last, &QPushButton::clicked, this, [this] { navigateTo(-4); });
    } else {
        m_navigationFrame->hide();
    }

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("stb_Message"));
    m_statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(m_statusBar);
    m_status->setObjectName(QStringLiteral("stb_Panel1"));
    m_statusBar->addWidget(m_status, 1);

    connect(m_new, &QPushButton::clicked, this, &RecordEntryScreen::onNew);
    connect(m_edit, &QPushButton::clicked, this, &RecordEntryScreen::onEdit);
    connect(m_delete, &QPushButton::clicked, this, &RecordEntryScreen::onDelete);
    connect(m_close, &QPushButton::clicked, this, &RecordEntryScreen::onClose);
    if (m_print)
        connect(m_print, &QPushButton::clicked, this, &RecordEntryScreen::onPrint);

    // Esc is the Cancel/Close button.
    onEscape(this, [this] {
        if (!m_close->isEnabled())
            return;
        // click runs its handlers before it returns, so the flag holds through the whole
        // cancelling, its question included, and is down again afterwards. It stays false when the
        // focus was on the button itself.
        m_cancelledByEsc = focusWidget() != m_close;
        m_close->click();
        m_cancelledByEsc = false;
    });
    m_enterKeys = EnterMovesFocus::install(this);
}

RecordEntryScreen::~RecordEntryScreen() = default;

void RecordEntryScreen::arrangeScreen(QWidget* heading, QWidget* fields, QWidget* list, int fieldsStretch,
                                      int listStretch)
{
    // To be called once, since a widget takes one layout. Without navigation buttons their frame
    // is left out and stays a hidden child of the screen.
    auto* left = new QVBoxLayout;
    left->addWidget(fields, 1);
    left->addWidget(m_commandFrame);
    if (m_options.navigationButtons)
        left->addWidget(m_navigationFrame);
    auto* body = new QHBoxLayout;
    body->addLayout(left, fieldsStretch);
    body->addWidget(list, listStretch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addWidget(m_statusBar);
}

RecordSource& RecordEntryScreen::source() const
{
    // setMode tests m_source before it comes here, so a mode can be set on a screen that has no
    // source yet.
    if (!m_source)
        throw std::logic_error("The record screen has no record source.");
    return *m_source;
}

void RecordEntryScreen::setGrid(FlexGrid* grid)
{
    m_grid = grid;
    if (m_grid)
        connect(m_grid, &FlexGrid::rowSelected, this, &RecordEntryScreen::onGridRow);
}

void RecordEntryScreen::restoreOnCancel(QComboBox* chooser)
{
    if (chooser)
        m_restoredOnCancel.append({chooser, {}, -1, {}});
}

void RecordEntryScreen::rememberChoosers()
{
    for (ChooserState& kept : m_restoredOnCancel) {
        if (!kept.chooser)
            continue;
        // A DataCombo is put back by its bound value, another chooser by its index; the text is
        // kept for what neither of them brings back.
        const auto* data = qobject_cast<DataCombo*>(kept.chooser.data());
        kept.bound = data ? data->boundValue() : QVariant();
        kept.index = kept.chooser->currentIndex();
        kept.text = kept.chooser->currentText();
    }
}

// Quietly: what a choice sets off (another parent's list) follows from the
// browse mode Cancel returns to.
void RecordEntryScreen::restoreChoosers()
{
    for (const ChooserState& kept : std::as_const(m_restoredOnCancel)) {
        if (!kept.chooser)
            continue;
        const QSignalBlocker quiet(kept.chooser.data());
        if (auto* data = qobject_cast<DataCombo*>(kept.chooser.data())) {
            data->setBoundValue(kept.bound);
            if (!data->hasChoice())
                data->setEditText(kept.text);
            continue;
        }
        // The index goes first, because setting it overwrites the text of an editable chooser.
        kept.chooser->setCurrentIndex(kept.index);
        if (kept.chooser->isEditable())
            kept.chooser->setEditText(kept.text);
    }
}

void RecordEntryScreen::setRights(const QString& rights)
{
    // Before loading it is enough to keep the rights, as loadRecords applies them when it sets the
    // mode.
    m_hasRights = true;
    m_rights = rights;
    if (m_loaded)
        setMode(m_mode);
}

void RecordEntryScreen::setRightsSource(RightsSource source)
{
    m_rightsSource = std::move(source);
    // An empty source turns the rights check off: allowed and actionAllowed then say yes to each
    // action.
    m_hasRights = static_cast<bool>(m_rightsSource);
    if (m_loaded && m_rightsSource)
        guarded([this] {
            m_rights = m_rightsSource();
            setMode(m_mode);
        });
}

bool RecordEntryScreen::allowed(RightsAction action) const
{
    return !m_hasRights || rightsAllow(m_rights, action);
}

bool RecordEntryScreen::actionAllowed(RightsAction action)
{
    if (!m_hasRights)
        return true;
    // Rights can have changed since the buttons were enabled, so they are read again at the moment
    // of acting.
    if (m_rightsSource)
        m_rights = m_rightsSource();
    if (rightsAllow(m_rights, action))
        return true;
    // The buttons follow the rights just read.
    setMode(m_mode);
    messages().info(rightsRefusalText(action), rightsRefusalTitle());
    return false;
}

QString RecordEntryScreen::statusText() const { return m_status->text(); }

void RecordEntryScreen::setStatusText(const QString& text) { m_status->setText(text); }

void RecordEntryScreen::focusNewButton()
{
    if (m_new->isEnabled() && m_new->isVisible())
        m_new->setFocus(Qt::OtherFocusReason);
}

void RecordEntryScreen::setMode(Mode mode)
{
    m_mode = mode;
    const bool browsing = mode == Browse;
    // False outside Browse, so Edit, Delete, Print and the navigation are off while a record is
    // being typed, and the grid is switched off below as well. Because recordCount is read here,
    // setMode has to follow a navigate for the buttons to match.
    const bool any = browsing && m_source && source().recordCount() > 0;
    if (browsing) {
        m_new->setText(QStringLiteral("&New"));
        m_close->setText(QStringLiteral("&Close"));
        m_new->setEnabled(allowed(RightsAction::AddNew));
        m_close->setEnabled(true);
    } else {
        // New and Close keep their enabling: a user without "ADD NEW" who may
        // edit can leave editing only by Cancel.
        m_new->setText(mode == Edit ? QStringLiteral("&Update") : QStringLiteral("&Save"));
        m_close->setText(QStringLiteral("&Cancel"));
    }
    m_edit->setEnabled(any && allowed(RightsAction::Edit));
    m_delete->setEnabled(any && allowed(RightsAction::Delete));
    if (m_print)
        m_print->setEnabled(any && allowed(RightsAction::Print));
    for (QPushButton* b : {m_first, m_previous, m_next, m_last}) {
        if (b)
            b->setEnabled(any);
    }
    if (m_grid)
        m_grid->setEnabled(browsing);
    modeChanged(mode);
}

void RecordEntryScreen::showRecord()
{
    // Cleared first, so that the fields stay empty when there is no record. The third of 12
    // records gives "3/12" after the prefix.
    clearFields();
    setStatusText(m_texts.statusPrefix + plain(source().position()) + QLatin1Char('/') + plain(source().recordCount()));
    if (source().hasRecord())
        fillFields();
    markShownRow();
    recordShown();
}

void RecordEntryScreen::markShownRow()
{
    if (!m_grid)
        return;
    const QString key = source().hasRecord() ? plain(source().currentKey()) : QString();
    // The current row is kept when it already carries the key, even if another row carries it too;
    // otherwise the grid is searched. Without a record the mark goes to row 0, which onGridRow
    // does not take for a record.
    int row = m_grid->row();
    if (key.isEmpty())
        row = 0;
    else if (row <= 0 || m_grid->textMatrix(row, m_options.gridKeyColumn) != key)
        row = m_grid->findRow(m_options.gridKeyColumn, key);
    m_grid->setRow(row);
}

void RecordEntryScreen::navigateTo(qint64 direction)
{
    guarded([&] {
        source().navigate(direction);
        setMode(m_mode);
        showRecord();
    });
}

void RecordEntryScreen::refillGrid()
{
    // A screen without a grid may keep another list (a tree) in fillGrid.
    fillGrid();
    // With gridRefillRows at 20 and 50 rows in the grid, the top row becomes 31, so the end of the
    // list, rows 31 to 49, comes into view.
    if (m_grid && m_grid->rows() > m_options.gridRefillRows)
        m_grid->setTopRow(m_grid->rows() - (m_options.gridRefillRows - 1));
}

void RecordEntryScreen::selectGridKey(qint64 key)
{
    if (!m_grid)
        return;
    const int row = m_grid->findRow(m_options.gridKeyColumn, plain(key));
    if (row <= 0)
        return;
    m_grid->setRow(row);
    // With gridInsertRows at 20, top row 10 and the key in row 40, the distance of 30 is too
    // great: the top row becomes 21, and row 40 is the twentieth from there.
    if (row - m_grid->topRow() > m_options.gridInsertRows)
        m_grid->setTopRow(row - (m_options.gridInsertRows - 1));
}

void RecordEntryScreen::loadRecords()
{
    // Set before the loading, so that a show event arriving meanwhile does not load a second time.
    m_loaded = true;
    setStatusText(m_texts.loading);
    if (m_rightsSource)
        m_rights = m_rightsSource();
    source().navigate(0);
    setMode(Browse);
    // The lists first: the record shown picks its choices from them.
    refillGrid();
    showRecord();
    setFieldsEditable(false);
    focusOnActivation();
}

void RecordEntryScreen::closeLater()
{
    // Runs once control is back in the event loop, so the caller can finish its work first; with
    // the screen as context, the call lapses if the screen is destroyed before that.
    QTimer::singleShot(0, this, [this] { ui::closeScreen(this); });
}

void RecordEntryScreen::showLatestRecord()
{
    // Works from Add and Edit too, and drops what was typed without a question.
    source().navigate(0);
    setMode(Browse);
    refillGrid();
    showRecord();
    setFieldsEditable(false);
}

void RecordEntryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again later (its sub-window arranged by the work area, the
    // screen moved into a scroll area) is no activation: the sub-window's own
    // activation gives the focus.
    if (m_loaded)
        return;
    m_loaded = true;
    centerForm(this);
    guarded([this] { loadRecords(); });
    // focusChanged is sent for the whole application, so followFocus picks out this screen's
    // controls. Connected after the loading, it does not record the focus moves made there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    // From the moment this is set until focusOnActivation clears it, followFocus leaves
    // m_lastFocus alone unless the mouse put the focus there.
    onSubWindowActivation(this, [this] { m_activating = true; }, ActivationCall::AtOnce);
    onSubWindowActivation(this, [this] { focusOnActivation(); });
    focusOnActivation();
}

void RecordEntryScreen::followFocus(QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    // While the sub-window is being activated only a control the clerk
    // clicked counts; the rest is what the activation itself focused.
    const bool clicked = QGuiApplication::mouseButtons() != Qt::NoButton &&
                         now->rect().contains(now->mapFromGlobal(QCursor::pos()));
    if (!m_activating || clicked)
        m_lastFocus = now;
}

// While browsing the screen's own choice takes the focus; a record being
// typed keeps its focus where the clerk left it, whatever the sub-window's
// activation focused meanwhile.
void RecordEntryScreen::focusOnActivation()
{
    // Cleared first, so that followFocus records the focus given below.
    m_activating = false;
    if (m_mode != Browse) {
        if (m_lastFocus && m_lastFocus->isEnabled() && m_lastFocus->isVisible() && !m_lastFocus->hasFocus())
            giveFocusBack(m_lastFocus);
        return;
    }
    if (QWidget* target = browseFocus(); target && target->isEnabled() && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
    else
        focusNewButton();
}

void RecordEntryScreen::closeEvent(QCloseEvent* event)
{
    if (m_mode != Browse) {
        messages().info(m_texts.closeRefusal, m_texts.closeRefusalTitle);
        event->ignore();
        return;
    }
    event->accept();
}

void RecordEntryScreen::closeScreen()
{
    // The ui:: is needed: inside the class the plain name finds this method, not the free
    // function.
    ui::closeScreen(this);
}

void RecordEntryScreen::onNew()
{
    switch (m_mode) {
    case Browse:
        guarded([this] {
            if (actionAllowed(RightsAction::AddNew))
                startNew();
        });
        break;
    case Add:
        guardedSave(windowTitle().trimmed(), [this] {
            // The rights are asked again on saving, since they can have been withdrawn while the
            // record was typed.
            if (actionAllowed(RightsAction::AddNew))
                saveNew();
        });
        break;
    case Edit:
        guardedSave(windowTitle().trimmed(), [this] {
            if (actionAllowed(RightsAction::Edit))
                saveEdit();
        });
        break;
    }
}

void RecordEntryScreen::startNew()
{
    // Kept before clearFields and prepareNewRecord can change a choice.
    rememberChoosers();
    if (newRefused())
        return;
    setMode(Add);
    setFieldsEditable(true);
    // Clearing comes before prepareNewRecord, whose values it would otherwise wipe out. With 12
    // records the status then reads "13/13".
    clearFields();
    prepareNewRecord();
    const QString next = plain(source().recordCount() + 1);
    setStatusText(m_texts.newStatusPrefix + next + QLatin1Char('/') + next);
    if (QWidget* field = firstField(); field && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
}

void RecordEntryScreen::saveNew()
{
    // Set to 0 before insertRecord and read after it, so a key left over from an earlier save is
    // not taken for this one. If it is still 0, the latest record is shown. When insertRecord
    // answers false, the screen stays in Add with what was typed.
    m_savedKey = 0;
    if (!insertRecord())
        return;
    const qint64 saved = std::exchange(m_savedKey, 0);
    // Written: whatever happens next, the entry is no longer open.
    setMode(Browse);
    setFieldsEditable(false);
    source().navigate(saved > 0 ? saved : 0);
    // The first setMode closed the entry; this one enables the buttons by the record count as it
    // is after navigate.
    setMode(Browse);
    refillGrid();
    selectGridKey(source().currentKey());
    showRecord();
    focusAfterSave();
    savedRecordShown(saved);
}

// The saved record's fields are locked now, so a focus left in one of them
// has gone on to whatever follows, or nowhere at all, where Esc no longer
// reaches the screen. However the save was made, New takes it.
void RecordEntryScreen::focusAfterSave()
{
    if (m_mode == Browse)
        focusNewButton();
}

void RecordEntryScreen::saveEdit()
{
    // A false answer keeps the screen in Edit, with the typed values in place.
    if (!updateRecord())
        return;
    setMode(Browse);
    setFieldsEditable(false);
    // Read the shown record again, with its new values.
    source().navigate(m_options.updateShowsLatest ? 0 : source().currentKey());
    setMode(Browse);
    refillGrid();
    showRecord();
    focusAfterSave();
}

void RecordEntryScreen::onEdit()
{
    guarded([this] {
        if (m_mode != Browse)
            return;
        // The entry is not opened until the last of these refusals is past, so leaving at one of
        // them needs no cancelling. The rights come before the question, so a user without them is
        // not asked in vain.
        if (editRefused())
            return;
        if (!source().hasRecord()) {
            messages().info(m_texts.editValidation, m_texts.editValidationTitle);
            return;
        }
        if (!actionAllowed(RightsAction::Edit))
            return;
        if (m_options.confirmEdit && !messages().question(m_texts.editQuestion, m_texts.editQuestionTitle,
                                                          DefaultButton::Yes, m_texts.editQuestionIcon))
            return;
        if (confirmedEditRefused())
            return;
        rememberChoosers();
        setMode(Edit);
        setFieldsEditable(true);
        beginEdit();
        if (QWidget* field = firstField(); field && field->isEnabled())
            field->setFocus(Qt::OtherFocusReason);
    });
}

void RecordEntryScreen::onDelete()
{
    guarded([this] {
        if (m_mode != Browse || !source().hasRecord())
            return;
        if (!actionAllowed(RightsAction::Delete))
            return;
        if (deleteRefused())
            return;
        if (!messages().question(m_texts.deleteQuestion, m_texts.deleteQuestionTitle, DefaultButton::Yes,
                                 m_texts.deleteQuestionIcon))
            return;
        // With keys 3, 5 and 9, deleting 5 or 9 moves by -2, as Previous does, and deleting 3
        // moves by -3, as Next does. A lone key is both lowest and highest and gives 0.
        const qint64 key = source().currentKey();
        const qint64 lowest = source().minKey();
        const qint64 highest = source().maxKey();
        deleteRecord();
        // The neighbour, from the keys known before the delete.
        const qint64 direction = key > lowest ? -2 : (key < highest ? -3 : 0);
        source().navigate(direction);
        setMode(Browse);
        refillGrid();
        showRecord();
    });
}

void RecordEntryScreen::onClose()
{
    if (m_mode == Browse) {
        closeScreen();
        return;
    }
    guarded([this] { cancelEntry(); });
}

void RecordEntryScreen::cancelEntry()
{
    if (!beforeCancel())
        return;
    if (!messages().question(m_texts.cancelQuestion, m_texts.cancelQuestionTitle, DefaultButton::Yes,
                             m_texts.cancelQuestionIcon))
        return;
    // The choosers go back before refillGrid and showRecord, so that the list and the record are
    // filled under the choices made before the entry.
    restoreChoosers();
    setMode(Browse);
    setFieldsEditable(false);
    // Without this option the source is not moved here, and showRecord shows the record it stands
    // at.
    if (m_options.cancelShowsLatest)
        source().navigate(0);
    setMode(Browse);
    refillGrid();
    showRecord();
    if (QWidget* field = focusAfterCancel(); field && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    else
        focusNewButton();
}

void RecordEntryScreen::onPrint()
{
    // Off while printing, so a second click cannot start another print. The setMode at the end
    // brings it back by record count and rights, after a refusal too, rather than simply switching
    // it on.
    m_print->setEnabled(false);
    guarded([this] {
        if (actionAllowed(RightsAction::Print))
            printRecord();
    });
    setMode(m_mode);
}

void RecordEntryScreen::onGridRow(int row)
{
    if (m_mode != Browse || !m_grid || row < 1 || row >= m_grid->rows())
        return;
    bool ok = false;
    // A key cell that is empty or holds no number leaves ok false and the row is ignored; its
    // value would be 0, which navigate takes for the latest record.
    const qint64 key = m_grid->textMatrix(row, m_options.gridKeyColumn).toLongLong(&ok);
    if (!ok)
        return;
    navigateTo(key);
}

} // namespace orvex::ui
