/*
 * Shows and saves the application's configuration from the table of fields that configFields()
 * gives. Each field's kind decides its control, how a stored value is put in and how it is read
 * back. loadConfig() fills the controls and keeps what they then hold in m_stored; later edits are
 * compared with that to switch Apply on and to pick the columns to write. Applying checks rights
 * and values, saves, then loads again. m_loading silences the change signals while code fills the
 * controls. The backup password stands outside the table, with its own check and save.
 */
#include "frm_ApplicationConfiguration.h"

#include "AppSettings.h"
#include "BackupPassword.h"
#include "RightsCheck.h"
#include "ConfigFields.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "common/LookupLists.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/TabKeys.h"
#include "platform/ui/UrduKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace orvex::settings {

namespace {

// The kinds named here get a QComboBox in makeControl(). setControlValue() and controlValue() cast
// by kind, so a kind added here needs a list branch in both of them too.
bool isList(ConfigKind kind)
{
    return kind == ConfigKind::StyleText || kind == ConfigKind::LedgerIndex || kind == ConfigKind::ListIndex;
}

// The tabs' rows sit closer than a layout's default, so that the screen
// shows whole in a maximised window on a 1024x768 display.
constexpr int kRowSpacing = 4;
constexpr int kPageMargin = 6;

QString latin(const char* text) { return QString::fromLatin1(text); }

// The accounts tab names each title box this way and lookUpTitle() finds it again by the same
// name. A control named txt_A has its title in txt_ATitle.
QString titleBoxName(const ConfigField& field) { return latin(field.control) + QStringLiteral("Title"); }

// Digits and one decimal point, not as the first character.
QValidator* numberValidator(QObject* parent)
{
    // Blank text, "12", "12." and "12.5" match; ".5" and "-1" do not. The validator limits typing
    // only: text put in by setText() does not go through it. The parent owns it.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(\\d+(\\.\\d*)?)?$")), parent);
}

} // namespace

frm_ApplicationConfiguration::frm_ApplicationConfiguration(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_ApplicationConfiguration"));
    setWindowTitle(QStringLiteral(" Application Configuration"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));

    auto* heading = new QLabel(QStringLiteral("Application Configuration"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // updateApply() uses m_apply without a null test, and the fields' controls are connected to it
    // while the tabs are built. Until m_apply exists, nothing may change a control's value unless
    // m_loading is set.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* system = new QFrame;
    system->setObjectName(QStringLiteral("Frame1"));
    auto* accounts = new QFrame;
    accounts->setObjectName(QStringLiteral("Frame2"));
    // ConfigTab values are used as tab indexes in setCurrentIndex(), so the pages must be added in
    // the order of that enum.
    m_tabs->addTab(system, QStringLiteral("System Configuration"));
    m_tabs->addTab(accounts, QStringLiteral("Accounts Configuration"));
    QGridLayout* systemBoxes = buildSystemTab(system);
    buildAccountsTab(accounts);
    // Has to follow buildSystemTab(), because it adds its rows below the ones already in the
    // returned grid.
    buildBackupPassword(system, systemBoxes);

    auto* commands = new QFrame(this);
    commands->setObjectName(QStringLiteral("fm_Control"));
    m_apply = new QPushButton(QStringLiteral("&Apply"), commands);
    m_apply->setObjectName(QStringLiteral("cmd_Apply"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), commands);
    m_ok->setObjectName(QStringLiteral("cmd_Ok"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), commands);
    m_cancel->setObjectName(QStringLiteral("cmd_Close"));
    auto* commandLayout = new QHBoxLayout(commands);
    commandLayout->addStretch(1);
    commandLayout->addWidget(m_apply);
    commandLayout->addWidget(m_ok);
    commandLayout->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(commands);

    connect(m_apply, &QPushButton::clicked, this, [this] { applyConfig(); });
    // With Apply off there is nothing to save and the screen just closes. When a save is refused
    // or fails, the screen stays open with the entries still in it.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_apply->isEnabled() && !applyConfig())
            return;
        ui::closeScreen(this);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_cancel);
    ui::turnTabsByKeys(this, m_tabs);

    ui::EnterMovesFocus::install(this);
    // The lists hold their entries before the screen is placed, so that its
    // size takes in the longest of them.
    fillCombo();
    // The row is read at the first show, not here, so Apply stays off until there are stored
    // values to compare with.
    m_apply->setEnabled(false);
    resize(ui::twipsToPixels(14800), ui::twipsToPixels(8700));
}

// Makes the control for one field, connects its change signal to updateApply() and enters it in
// m_controls under the column name, which is how control() finds it later. Labels and title boxes
// are left to the caller; only a check box carries its caption itself.
QWidget* frm_ApplicationConfiguration::makeControl(const ConfigField& field, QWidget* parent)
{
    const QString name = latin(field.control);
    QWidget* made = nullptr;
    if (isList(field.kind)) {
        auto* list = new QComboBox(parent);
        // Never narrower than its longest entry.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (field.kind != ConfigKind::ListIndex) {
            // The style lists change only by choosing an entry; a stored text
            // that names no entry is still shown.
            list->setEditable(true);
            // lineEdit() is null until the list is editable, so setEditable() must come first.
            // Read-only stops typing but still lets setControlValue() show a text through
            // setEditText().
            list->lineEdit()->setReadOnly(true);
            connect(list, &QComboBox::editTextChanged, this, [this] { updateApply(); });
        }
        connect(list, &QComboBox::currentIndexChanged, this, [this] { updateApply(); });
        made = list;
    } else if (field.kind == ConfigKind::Flag) {
        auto* check = new QCheckBox(field.caption, parent);
        connect(check, &QCheckBox::toggled, this, [this] { updateApply(); });
        made = check;
    } else if (field.multiLine) {
        auto* box = new ui::MultiLineEdit(parent);
        box->setMaxLength(field.maxLength);
        // The warranty text is typed in Urdu.
        if (name == QLatin1String("txt_Warranty"))
            box->setUrdu([](char32_t typed) { return ui::urduKey(typed); });
        box->setVisibleLines(2);
        ui::selectAllOnFocus(box);
        connect(box, &QPlainTextEdit::textChanged, this, [this] { updateApply(); });
        made = box;
    } else {
        auto* box = new QLineEdit(parent);
        box->setMaxLength(field.maxLength);
        if (field.kind == ConfigKind::Number || field.kind == ConfigKind::Account)
            box->setValidator(numberValidator(box));
        if (field.column != QLatin1String(kBackupFolderColumn))
            ui::selectAllOnFocus(box);
        if (field.kind == ConfigKind::Account) {
            // The title follows every change of the text, whether typed, chosen in the lookup or
            // loaded, since lookUpTitle() does not heed m_loading. The lambda keeps a reference to
            // the field, so the table behind configFields() must outlive the screen.
            connect(box, &QLineEdit::textChanged, this, [this, &field] {
                lookUpTitle(field);
                updateApply();
            });
        } else {
            connect(box, &QLineEdit::textChanged, this, [this] { updateApply(); });
        }
        made = box;
    }
    made->setObjectName(name);
    m_controls.insert(QLatin1String(field.column), made);
    return made;
}

// The first tab in three columns: the lists in two with the check boxes under
// them, the text and number boxes beside. Returns the boxes' column.
QGridLayout* frm_ApplicationConfiguration::buildSystemTab(QWidget* page)
{
    // The lists are counted first because their split into two columns depends on the total. This
    // condition must select the same fields as the loop below, or the rows come out uneven.
    int lists = 0;
    for (const ConfigField& field : configFields())
        lists += field.shown() && field.tab() == ConfigTab::System && isList(field.kind) ? 1 : 0;
    // Rounded up, so that an odd list goes to the left column: five lists give three rows.
    const int listRows = (lists + 1) / 2;
    auto* listGrid = new QGridLayout;
    auto* checks = new QGridLayout;
    auto* boxes = new QGridLayout;
    int listAt = 0;
    int checkAt = 0;
    int boxRow = 0;
    for (const ConfigField& field : configFields()) {
        if (!field.shown() || field.tab() != ConfigTab::System)
            continue;
        QWidget* made = makeControl(field, page);
        if (isList(field.kind)) {
            auto* label = new QLabel(field.caption, page);
            label->setBuddy(made);
            // Each list takes two grid columns, label and control. With five lists in three rows,
            // list 4 has 4 / 3 = 1, so its label is in column 2 and its control in column 3, at
            // row 4 % 3 = 1. listRows cannot be zero here, as this list was itself counted.
            const int column = 2 * (listAt / listRows);
            listGrid->addWidget(label, listAt % listRows, column);
            listGrid->addWidget(made, listAt % listRows, column + 1);
            ++listAt;
        } else if (field.kind == ConfigKind::Flag) {
            // Two check boxes to a row: number 3 lands in row 1, column 1.
            checks->addWidget(made, checkAt / 2, checkAt % 2);
            ++checkAt;
        } else {
            auto* label = new QLabel(field.caption, page);
            label->setBuddy(made);
            // The message and warranty texts are read whole lines at a time.
            if (field.multiLine)
                made->setMinimumWidth(label->fontMetrics().averageCharWidth() * 22);
            boxes->addWidget(label, boxRow, 0);
            boxes->addWidget(made, boxRow++, 1);
        }
    }
    // Columns 1 and 3 hold the lists themselves, so they take the spare width and the labels do
    // not.
    listGrid->setColumnStretch(1, 1);
    listGrid->setColumnStretch(3, 1);
    boxes->setColumnStretch(1, 1);
    for (QGridLayout* part : {listGrid, checks, boxes})
        part->setVerticalSpacing(kRowSpacing);

    auto* left = new QVBoxLayout;
    left->addLayout(listGrid);
    left->addSpacing(8);
    left->addLayout(checks);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(boxes, 1);
    return boxes;
}

void frm_ApplicationConfiguration::buildAccountsTab(QWidget* page)
{
    // Seventeen rows in two columns: each a label, the number, its title and the lookup.
    int rows = 0;
    for (const ConfigField& field : configFields())
        rows += field.kind == ConfigKind::Account ? 1 : 0;
    // Rounded up: seventeen accounts give nine rows, nine on the left and eight on the right.
    const int rowsPerColumn = (rows + 1) / 2;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    grid->setVerticalSpacing(kRowSpacing);
    int at = 0;
    for (const ConfigField& field : configFields()) {
        if (field.kind != ConfigKind::Account)
            continue;
        QWidget* box = makeControl(field, page);
        auto* label = new QLabel(field.caption, page);
        label->setBuddy(box);
        auto* title = new QLineEdit(page);
        title->setObjectName(titleBoxName(field));
        title->setReadOnly(true);
        // Neither the title nor the lookup button takes the focus, so Tab goes from one account
        // number straight to the next.
        title->setFocusPolicy(Qt::NoFocus);
        auto* button = new QToolButton(page);
        button->setObjectName(latin(field.button));
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        // The button opens the account lookup and takes the chosen number.
        connect(button, &QToolButton::clicked, this, [this, &field] {
            ui::guarded([&] {
                // Parents and the equity account are group accounts; the others detail accounts.
                const QString column = QLatin1String(field.column);
                // The choice rests on the column's name, and the match is case-sensitive. A new
                // group account whose name lacks "Parent" has to be added here, or the lookup is
                // asked for detail accounts.
                const bool group = column.contains(QLatin1String("Parent")) || column == QLatin1String("EquityAccount");
                const QVariant chosen = common::searchAccountByNo(m_connection, group ? 1 : 0);
                // No choice leaves the number as it was. A chosen one goes in through setText(),
                // whose change signal brings the title and the Apply button up to date.
                if (chosen.isValid() && !chosen.isNull())
                    qobject_cast<QLineEdit*>(control(field))->setText(chosen.toString());
            });
        });
        const int row = at % rowsPerColumn;
        // A gap column keeps the two halves apart.
        const int column = at / rowsPerColumn * 5;
        // The left half fills columns 0 to 3 and the right half 5 to 8. With nine rows to a
        // column, account 9 gets row 0 and column 9 / 9 * 5 = 5.
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        grid->addWidget(title, row, column + 2);
        grid->addWidget(button, row, column + 3);
        ++at;
    }
    // Column 4 is the gap; 2 and 7 are the titles, which share the spare width. The empty row
    // after the last one takes the spare height and keeps the rows together at the top.
    grid->setColumnMinimumWidth(4, 12);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(7, 1);
    grid->setRowStretch(rowsPerColumn, 1);
}

void frm_ApplicationConfiguration::buildBackupPassword(QWidget* page, QGridLayout* boxes)
{
    // The password itself is never shown nor stored: typing one sets it.
    m_backupPassword = new QLineEdit(page);
    m_backupPassword->setObjectName(QStringLiteral("txt_BackupPassword"));
    m_backupPassword->setEchoMode(QLineEdit::Password);
    m_confirmBackupPassword = new QLineEdit(page);
    m_confirmBackupPassword->setObjectName(QStringLiteral("txt_ConfirmBackupPassword"));
    m_confirmBackupPassword->setEchoMode(QLineEdit::Password);
    m_removeBackupPassword = new QCheckBox(QStringLiteral("Backups without password"), page);
    m_removeBackupPassword->setObjectName(QStringLiteral("Chk_RemoveBackupPassword"));
    const int row = boxes->rowCount();
    boxes->addWidget(new QLabel(QStringLiteral("New Backup Password"), page), row, 0);
    boxes->addWidget(m_backupPassword, row, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Confirm Backup Password"), page), row + 1, 0);
    boxes->addWidget(m_confirmBackupPassword, row + 1, 1);
    boxes->addWidget(m_removeBackupPassword, row + 2, 0, 1, 2);
    boxes->setRowStretch(row + 3, 1);
    for (QLineEdit* box : {m_backupPassword, m_confirmBackupPassword})
        connect(box, &QLineEdit::textChanged, this, [this] { updateApply(); });
    // Ticking the box empties and disables both password boxes, so a new password and a removal
    // cannot be pending together. Unticking enables them again, also when saveBackupPassword()
    // does it after a save.
    connect(m_removeBackupPassword, &QCheckBox::toggled, this, [this](bool remove) {
        if (remove) {
            m_backupPassword->clear();
            m_confirmBackupPassword->clear();
        }
        m_backupPassword->setEnabled(!remove);
        m_confirmBackupPassword->setEnabled(!remove);
        updateApply();
    });
}

// Text in either box counts. A confirmation typed alone therefore switches Apply on, and
// checkBackupPassword() then reports the difference instead of the entry being silently ignored.
bool frm_ApplicationConfiguration::backupPasswordPending() const
{
    return !m_backupPassword->text().isEmpty() || !m_confirmBackupPassword->text().isEmpty()
        || m_removeBackupPassword->isChecked();
}

// Two blank boxes are equal and pass, so a save that does not touch the password is not held up.
// On a difference the user is taken to the confirmation box.
bool frm_ApplicationConfiguration::checkBackupPassword()
{
    if (m_removeBackupPassword->isChecked() || m_backupPassword->text() == m_confirmBackupPassword->text())
        return true;
    ui::messages().info(QStringLiteral("The backup password and its confirmation differ."),
                        QStringLiteral("Configuration"));
    m_tabs->setCurrentIndex(int(ConfigTab::System));
    m_confirmBackupPassword->setFocus(Qt::OtherFocusReason);
    return false;
}

void frm_ApplicationConfiguration::saveBackupPassword()
{
    // The removal tick goes before any typed text. With no tick and no text the password in use is
    // left alone.
    if (m_removeBackupPassword->isChecked())
        setBackupPassword(m_connection, QString());
    else if (!m_backupPassword->text().isEmpty())
        setBackupPassword(m_connection, m_backupPassword->text());
    // Clearing comes after the save, so a failure that throws leaves the entries in place for
    // another try. m_loading keeps updateApply() quiet meanwhile; the loadConfig() that follows in
    // applyConfig() sets the button.
    m_loading = true;
    m_backupPassword->clear();
    m_confirmBackupPassword->clear();
    m_removeBackupPassword->setChecked(false);
    m_loading = false;
}

// Gives null for a column that has no control.
QWidget* frm_ApplicationConfiguration::control(const ConfigField& field) const
{
    return m_controls.value(QLatin1String(field.column));
}

void frm_ApplicationConfiguration::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event also comes when a minimised window is restored. Loading again then would throw
    // away edits not yet applied, so only the first one counts. The flag is set before initForm(),
    // so that a show event during the load cannot start a second one.
    if (m_activated)
        return;
    m_activated = true;
    ui::centerForm(this);
    initForm();
}

void frm_ApplicationConfiguration::initForm()
{
    fillCombo();
    const bool loaded = ui::guarded([this] { loadConfig(); });
    m_tabs->setCurrentIndex(int(ConfigTab::System));
    if (!loaded) {
        // A screen that could not read the row must not write over it.
        m_tabs->setEnabled(false);
        m_ok->setEnabled(false);
        m_apply->setEnabled(false);
        return;
    }
    updateApply();
}

void frm_ApplicationConfiguration::fillCombo()
{
    m_loading = true;
    for (const ConfigField& field : configFields()) {
        if (!isList(field.kind))
            continue;
        auto* list = qobject_cast<QComboBox*>(control(field));
        list->clear();
        list->addItems(field.choices);
        // QComboBox selects the first entry by itself when an empty list is filled. -1 undoes
        // that, so no entry looks chosen before a value is loaded.
        list->setCurrentIndex(-1);
    }
    m_loading = false;
}

// The read comes before anything is changed, so if it throws, the controls, m_stored and
// m_rowExists keep their former state.
void frm_ApplicationConfiguration::loadConfig()
{
    const ConfigRow row = readConfigRow(m_connection);
    m_loading = true;
    // Must be set before the loop, because setControlValue() shows a NULL number differently with
    // and without a row.
    m_rowExists = row.exists;
    for (const ConfigField& field : configFields()) {
        if (!field.shown())
            continue;
        // Without a row every control stays blank.
        if (row.exists)
            setControlValue(field, row.values.value(QLatin1String(field.column)));
        else
            setControlValue(field, field.kind == ConfigKind::ListIndex || field.kind == ConfigKind::LedgerIndex
                                       ? QVariant(-1)
                                       : QVariant());
    }
    // The values to compare with are read back from the controls, not taken from the row, so
    // differences made only by showing a value do not count as edits. A stored index of 7 in a
    // list of four entries shows as -1 and is kept here as -1; the row keeps its 7 until the user
    // picks an entry.
    m_stored.clear();
    for (const ConfigField& field : configFields()) {
        if (field.shown())
            m_stored.insert(QLatin1String(field.column), controlValue(field));
    }
    m_loading = false;
    updateApply();
}

void frm_ApplicationConfiguration::setControlValue(const ConfigField& field, const QVariant& stored)
{
    QWidget* w = control(field);
    switch (field.kind) {
    case ConfigKind::StyleText: {
        auto* list = qobject_cast<QComboBox*>(w);
        const QString text = stored.isNull() ? QString() : stored.toString();
        // findText() wants the whole text in the same case. When it finds none, the index goes to
        // -1 first, which empties the edit line, and only then is the stored text put there; the
        // other way round it would be lost.
        const int index = text.isEmpty() ? -1 : list->findText(text);
        list->setCurrentIndex(index);
        if (index < 0)
            list->setEditText(text);
        break;
    }
    case ConfigKind::LedgerIndex:
    case ConfigKind::ListIndex: {
        auto* list = qobject_cast<QComboBox*>(w);
        bool whole = true;
        // NULL counts as index 0, the first entry. That is why loadConfig() passes -1, not a null,
        // when there is no row.
        int index = 0;
        if (!stored.isNull()) {
            // Only whole numbers are taken: "3" and "3.0" give 3, while "2.5", "abc" and blank
            // text give -1. An index outside the list also ends as -1, with no entry selected.
            const double value = stored.toString().trimmed().toDouble(&whole);
            whole = whole && value == std::floor(value);
            index = whole ? int(value) : -1;
        }
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
        break;
    }
    case ConfigKind::Flag:
        // Any whole number but 0 ticks the box, so a stored -1 shows as ticked. It reads back as 1
        // both in m_stored and later, so the column is not rewritten unless the user changes the
        // box.
        qobject_cast<QCheckBox*>(w)->setChecked(!stored.isNull() && stored.toInt() != 0);
        break;
    case ConfigKind::Number:
        // A NULL number shows as 0 in an existing row, but stays blank when there is no row at
        // all.
        qobject_cast<QLineEdit*>(w)->setText(stored.isNull() && !m_rowExists ? QString()
                                             : stored.isNull()              ? QStringLiteral("0")
                                                                            : QString::number(stored.toDouble()));
        break;
    case ConfigKind::Account:
        qobject_cast<QLineEdit*>(w)->setText(stored.isNull() ? QString() : QString::number(stored.toLongLong()));
        // setText() sends no signal when the box was already blank, so the title is brought up to
        // date here directly.
        if (stored.isNull())
            lookUpTitle(field);
        break;
    case ConfigKind::Text:
        ui::setBoxText(w, stored.isNull() ? QString() : stored.toString());
        break;
    }
}

// Reads a control in the form that is compared and saved. m_stored is filled from this same
// function, so both sides of a comparison have the same type and the same trimming.
QVariant frm_ApplicationConfiguration::controlValue(const ConfigField& field) const
{
    QWidget* w = control(field);
    switch (field.kind) {
    case ConfigKind::StyleText:
        return qobject_cast<QComboBox*>(w)->currentText().trimmed();
    case ConfigKind::LedgerIndex:
        // This kind is handed on as text, "-1" when nothing is chosen; ListIndex below stays a
        // number.
        return QString::number(qobject_cast<QComboBox*>(w)->currentIndex());
    case ConfigKind::ListIndex:
        return qobject_cast<QComboBox*>(w)->currentIndex();
    case ConfigKind::Flag:
        return qobject_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
    case ConfigKind::Number:
        return leadingNumber(qobject_cast<QLineEdit*>(w)->text());
    case ConfigKind::Account: {
        // The validator allows decimals, so the number is rounded to a whole one: 12.6 becomes 13.
        // Zero becomes a null, meaning no account.
        const double number = std::nearbyint(leadingNumber(qobject_cast<QLineEdit*>(w)->text()));
        return number > 0 ? QVariant(qint64(number)) : QVariant();
    }
    case ConfigKind::Text: {
        // Text of spaces only counts as blank and becomes a null.
        const QString text = ui::boxText(w).trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
    return {};
}

// A column is in the result only if it is to be written. One that is present with a null value is
// to be emptied, which is not the same as one left out. Without a row, every shown field is
// included, changed or not.
ConfigValues frm_ApplicationConfiguration::changedValues() const
{
    ConfigValues changed;
    for (const ConfigField& field : configFields()) {
        if (!field.shown())
            continue;
        const QString column = QLatin1String(field.column);
        const QVariant now = controlValue(field);
        if (!m_rowExists || now != m_stored.value(column))
            changed.insert(column, now);
    }
    return changed;
}

void frm_ApplicationConfiguration::updateApply()
{
    if (m_loading)
        return;
    bool anyChange = false;
    for (const ConfigField& field : configFields()) {
        // Compares with m_stored even when there is no row, so a blank new screen keeps Apply off
        // until something is entered, although changedValues() would then give every field.
        if (field.shown() && controlValue(field) != m_stored.value(QLatin1String(field.column))) {
            anyChange = true;
            break;
        }
    }
    m_apply->setEnabled(anyChange || (m_backupPassword && backupPasswordPending()));
}

void frm_ApplicationConfiguration::lookUpTitle(const ConfigField& field)
{
    auto* title = findChild<QLineEdit*>(titleBoxName(field));
    if (!title)
        return;
    // Rounded as in controlValue(), so the title shown belongs to the number that would be saved.
    const double number = std::nearbyint(leadingNumber(qobject_cast<QLineEdit*>(control(field))->text()));
    // Numbers below 1 or above 2147483647 clear the title without a query. Within that range, a
    // number for which no title is found clears it too.
    if (number <= 0 || number > std::numeric_limits<qint32>::max()) {
        title->clear();
        return;
    }
    ui::guarded([&] { title->setText(accountTitleOf(m_connection, qint64(number)).value_or(QString())); });
}

// Takes the user to the field a failed check names; a column not in the table is passed over. The
// tab is turned first, because a control on a hidden page cannot take the focus at once.
void frm_ApplicationConfiguration::focusField(const QString& column)
{
    const ConfigField* field = configField(column);
    if (!field)
        return;
    QWidget* w = control(*field);
    m_tabs->setCurrentIndex(int(field->tab()));
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Gives true once the save has gone through, which is what lets Ok close the screen. The rights,
// the values and the password confirmation are all checked before the first write, so a refusal
// leaves the stored data untouched and the entries on screen.
bool frm_ApplicationConfiguration::applyConfig()
{
    if (!recheckAdministration(m_connection, QStringLiteral("mnuUtilApplications")))
        return false;
    // Only what changed is written; a new row takes every value shown.
    const ConfigValues values = changedValues();
    std::optional<ConfigProblem> problem;
    // Two different ends: guarded() gives false when the check itself could not be carried out,
    // while problem is set when it ran and found a value to correct.
    if (!ui::guarded([&] { problem = checkConfig(m_connection, values); }))
        return false;
    if (problem) {
        ui::messages().info(problem->message, QStringLiteral("Configuration"));
        focusField(problem->column);
        return false;
    }
    if (!checkBackupPassword())
        return false;
    if (!ui::guarded([&] {
            saveConfig(m_connection, values);
            saveBackupPassword();
        }))
        return false;
    // The result is not used: the values are already saved, so a failed reload must not count as a
    // failed save. loadConfig() makes the saved values the new ones to compare with and notes that
    // the row exists, so the next Apply writes only later changes.
    ui::guarded([this] {
        loadConfig();
        loadAppSettings(m_connection);
    });
    return true;
}

} // namespace orvex::settings
