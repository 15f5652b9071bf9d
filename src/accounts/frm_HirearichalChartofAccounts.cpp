/*
 * Shows the chart of accounts as a tree beside the fields of one account, and adds, edits,
 * renumbers, deletes and prints through overrides of RecordEntryScreen. The navigator holds the
 * shown account. m_chosen holds the number the clerk picked in the tree, or 0, and m_following
 * keeps the tree and the navigator from answering each other's changes. A picked node leads to
 * navigateTo, while an account shown in another way moves the tree through followShownAccount.
 * Saving runs validateRecord first, then the checks against the database, and writes last.
 */
#include "frm_HirearichalChartofAccounts.h"

#include "AccountsError.h"
#include "AccountsReports.h"
#include "ChartOfAccounts.h"
#include "common/CodeBoxes.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/NumberText.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <limits>

namespace orvex::accounts {

namespace {

const QString kSaveValidation = QStringLiteral("Save Validation");
const QString kRepetition = QStringLiteral("Repetation Discouraged");
const QString kDeleteTitle = QStringLiteral("Delete Confirmation");
const QString kNoGeneralAccount =
    QStringLiteral("Please Select On A Valid General Account No From Given Account Tree View on Left Side...");
// Item data slot that holds a node's key; accountNoFromNodeKey turns the key back into an account
// number.
constexpr int kKeyRole = Qt::UserRole;

ui::RecordEntryTexts chartTexts()
{
    ui::RecordEntryTexts texts;
    texts.editValidationTitle = QStringLiteral("Out of Bound");
    return texts;
}

ui::RecordEntryOptions chartOptions()
{
    ui::RecordEntryOptions options;
    options.printButton = true;
    options.cancelShowsLatest = false;
    return options;
}

} // namespace

frm_HirearichalChartofAccounts::frm_HirearichalChartofAccounts(db::Connection& connection, QWidget* parent)
    : RecordEntryScreen(chartTexts(), chartOptions(), parent), m_connection(connection),
      m_navigator(connection, QStringLiteral("Accounts"), QStringLiteral("AccountNo"),
                  QStringLiteral("SELECT * FROM Accounts WHERE Discontinue = 0"))
{
    setObjectName(QStringLiteral("frm_HirearichalChartofAccounts"));
    setWindowTitle(QStringLiteral(" CHART OF ACCOUNTS"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    // The navigator's query takes accounts with Discontinue = 0, so a node of the tree can stand
    // for an account that the navigator doesn't show.
    setSource(&m_navigator);
    printButton()->setObjectName(QStringLiteral("Cmd_Print"));

    auto* heading = ui::namedLabel(this, "lbl_Caption", QStringLiteral("CHART OF ACCOUNTS"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TV"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(ui::twipsToPixels(5500));
    // A node chosen by a click or by keys (arrows, Home, End, the page keys,
    // typing, Space) shows its account.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &frm_HirearichalChartofAccounts::onNodeChosen);

    auto* fields = new QFrame(this);
    fields->setObjectName(QStringLiteral("Frame1"));
    fields->setFrameShape(QFrame::StyledPanel);
    m_accountNo = ui::namedLineEdit(fields, "txt_AccountNo", 6);
    // The key filter lets the number box take digits and a point only; validateRecord then settles
    // the exact form.
    m_accountNo->installEventFilter(this);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), fields);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_title = ui::namedLineEdit(fields, "txt_Title", 100);
    m_type = new QComboBox(fields);
    m_type->setObjectName(QStringLiteral("Cbo_Type"));
    m_type->addItems({QStringLiteral("CAPITAL"), QStringLiteral("LIABILITIES"), QStringLiteral("ASSESTS"),
                      QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")});
    m_type->setCurrentIndex(-1);
    m_nature = new QComboBox(fields);
    m_nature->setObjectName(QStringLiteral("Cbo_Nature"));
    m_nature->addItems({kNatureGeneral, kNatureDetail});
    m_nature->setCurrentIndex(-1);
    m_parent = new ui::DataCombo(fields);
    m_parent->setObjectName(QStringLiteral("dbc_Parent"));
    m_remarks = ui::namedLineEdit(fields, "txt_Remarks", 100);
    for (QLineEdit* box : {m_accountNo, m_title, m_remarks})
        ui::selectAllOnFocus(box);
    // These four are for display and are switched off once, here; setFieldsEditable leaves them
    // out. Their values come from the shown account or, for a new one, from the proposal.
    for (QWidget* never : {static_cast<QWidget*>(m_discontinue), static_cast<QWidget*>(m_type),
                           static_cast<QWidget*>(m_nature), static_cast<QWidget*>(m_parent)})
        never->setEnabled(false);

    auto* grid = new QGridLayout(fields);
    grid->addWidget(ui::namedLabel(fields, "Label4", QStringLiteral("Account No :")), 0, 0);
    grid->addWidget(m_accountNo, 0, 1);
    grid->addWidget(m_discontinue, 0, 2);
    grid->addWidget(ui::namedLabel(fields, "Label3", QStringLiteral("Account Title :")), 1, 0);
    grid->addWidget(m_title, 1, 1, 1, 2);
    grid->addWidget(ui::namedLabel(fields, "lbl_TerminalName", QStringLiteral("Account Type :")), 2, 0);
    grid->addWidget(m_type, 2, 1, 1, 2);
    grid->addWidget(ui::namedLabel(fields, "Label1", QStringLiteral("Account Nature :")), 3, 0);
    grid->addWidget(m_nature, 3, 1, 1, 2);
    grid->addWidget(ui::namedLabel(fields, "lbl_TerminalCode", QStringLiteral("Parent Account :")), 4, 0);
    grid->addWidget(m_parent, 4, 1, 1, 2);
    grid->addWidget(ui::namedLabel(fields, "Label5", QStringLiteral("Remakrs :")), 5, 0);
    grid->addWidget(m_remarks, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(fields, 1);
    right->addWidget(commandFrame());
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar());

    ui::setTabChain({m_tree, m_accountNo, m_discontinue, m_title, m_type, m_nature, m_parent, m_remarks, newButton(),
                     editButton(), deleteButton(), printButton(), closeButton()});
    resize(ui::twipsToPixels(12500), ui::twipsToPixels(8000));

    settings::gateByRights(*this, connection, QStringLiteral("mnuGeneralCOA"));
}

// The tree is locked while the fields are open, since choosing another node would replace the
// account being entered.
void frm_HirearichalChartofAccounts::setFieldsEditable(bool editable)
{
    m_accountNo->setEnabled(editable);
    m_title->setEnabled(editable);
    m_remarks->setEnabled(editable);
    m_tree->setEnabled(!editable);
}

// Number, type, nature and parent are left standing on purpose: a new account takes over the type
// on show, and prepareNewRecord sets the other three.
void frm_HirearichalChartofAccounts::clearFields()
{
    m_title->clear();
    m_remarks->clear();
    m_discontinue->setChecked(false);
}

void frm_HirearichalChartofAccounts::fillFields()
{
    auto text = [this](const char* name) { return m_navigator.field(QString::fromLatin1(name)).toString(); };
    m_accountNo->setText(text("AccountNo"));
    m_title->setText(text("AccountTitle"));
    // An unknown text gives index -1, which leaves the box without a choice. The type must match
    // in case, while the nature is found in any case because of Qt::MatchFixedString.
    m_type->setCurrentIndex(m_type->findText(text("AccountType").trimmed()));
    m_nature->setCurrentIndex(m_nature->findText(text("AccountNature").trimmed(), Qt::MatchFixedString));
    m_remarks->setText(text("Remarks"));
    m_parent->setBoundValue(m_navigator.field(QStringLiteral("ParentAccount")));
    m_discontinue->setChecked(m_navigator.field(QStringLiteral("Discontinue")).toInt() != 0);
}

void frm_HirearichalChartofAccounts::fillGrid()
{
    fillParentCombo();
    buildAccountTree();
}

void frm_HirearichalChartofAccounts::fillParentCombo()
{
    const db::RecordSet rows = parentAccountRows(m_connection);
    if (rows.isEmpty()) {
        m_parent->clearRows();
        m_parent->setEditText(QString());
        return;
    }
    m_parent->setRowSource(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

// Builds the tree in one pass, with a hash from node key to item. A parent must come before its
// children in chartTree: a node whose parent key isn't in the hash yet gets a null pointer and is
// placed at the top level.
void frm_HirearichalChartofAccounts::buildAccountTree()
{
    m_tree->clear();
    QHash<QString, QTreeWidgetItem*> items;
    for (const ChartNode& node : chartTree(m_connection)) {
        QTreeWidgetItem* parent = items.value(node.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        item->setData(0, kKeyRole, node.key);
        if (node.detail)
            item->setForeground(0, QBrush(Qt::blue));
        items.insert(node.key, item);
    }
}

// Reacts to the clerk's choice and ignores selection changes made by the program itself, marked by
// m_following, or made outside Browse. An empty selection or a key that gives no positive number
// changes nothing.
void frm_HirearichalChartofAccounts::onNodeChosen()
{
    if (m_following || mode() != Browse)
        return;
    const QList<QTreeWidgetItem*> chosen = m_tree->selectedItems();
    if (chosen.isEmpty())
        return;
    const qint64 number = accountNoFromNodeKey(chosen.front()->data(0, kKeyRole).toString());
    if (number <= 0)
        return;
    // Remembered before the move and kept even if that account can't be shown. newRefused compares
    // it with the navigator's key, so a picked but unshown account can't become a parent.
    m_chosen = number;
    // The tree stays as the clerk left it, even on a node whose account is
    // not shown (a discontinued one).
    const QScopedValueRollback following(m_following, true);
    // While the flag is up, followShownAccount returns at once and leaves the selection alone. The
    // rollback takes the flag down again even when navigateTo throws.
    navigateTo(number);
}

// Walks the whole tree, nested items included, and compares account numbers rather than key texts.
// Returns null when no node belongs to the number.
QTreeWidgetItem* frm_HirearichalChartofAccounts::nodeOf(qint64 accountNo) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (accountNoFromNodeKey((*it)->data(0, kKeyRole).toString()) == accountNo)
            return *it;
    }
    return nullptr;
}

// The tree's current node is the shown account's, so that the keys move on
// from there; it stays chosen only when the clerk chose it.
void frm_HirearichalChartofAccounts::followShownAccount()
{
    if (m_following)
        return;
    // 0 stands for no shown account; then no node is looked for and the selection is cleared.
    const qint64 shown = m_navigator.hasRecord() ? m_navigator.currentKey() : 0;
    QTreeWidgetItem* node = shown > 0 ? nodeOf(shown) : nullptr;
    // After the clerk picks 101001, m_chosen equals the shown number and the node stays selected.
    // Moving on to 101002 with the navigator breaks the match: m_chosen becomes 0, and New is
    // refused until a node is picked again.
    const bool chosen = node && shown == m_chosen;
    if (!chosen)
        m_chosen = 0;
    // The selection changes below emit itemSelectionChanged; with the flag up onNodeChosen ignores
    // them instead of navigating again.
    const QScopedValueRollback following(m_following, true);
    if (!node) {
        m_tree->clearSelection();
        return;
    }
    // Both flags make the node current. ClearAndSelect also highlights it, while Clear leaves
    // nothing selected, so that a later click on this very node still counts as a new choice.
    m_tree->setCurrentItem(node, 0, chosen ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
    m_tree->scrollToItem(node);
}

// Switches Edit and Delete off for an account marked ThroughSystemOnly and never switches them on.
// It therefore has to run after the buttons have been set for the mode, as modeChanged does.
void frm_HirearichalChartofAccounts::applySystemOnlyRule()
{
    if (mode() != Browse || !m_navigator.hasRecord())
        return;
    if (m_navigator.field(QStringLiteral("ThroughSystemOnly")).toInt() != 0) {
        editButton()->setEnabled(false);
        deleteButton()->setEnabled(false);
    }
}

// The mode is set again although it is already Browse, because applySystemOnlyRule can only switch
// buttons off. Without this, Edit and Delete would stay grey after moving from a system-only
// account to an ordinary one.
void frm_HirearichalChartofAccounts::recordShown()
{
    followShownAccount();
    // The buttons follow the rights again, then the shown account's own rule.
    if (mode() == Browse)
        setMode(Browse);
}

void frm_HirearichalChartofAccounts::modeChanged(Mode mode)
{
    m_tree->setEnabled(mode == Browse);
    applySystemOnlyRule();
}

// Returns true to stop a new record. A parent is accepted only if the clerk picked it in the tree,
// it is the account on show and its nature isn't Detail; an account merely reached with the
// navigator doesn't count. Without a proposal the clerk is asked to pick a General account.
bool frm_HirearichalChartofAccounts::newRefused()
{
    std::optional<NewAccountProposal> proposal;
    if (m_chosen > 0 && m_navigator.hasRecord() && m_navigator.currentKey() == m_chosen &&
        m_nature->currentText() != kNatureDetail)
        proposal = proposeNewAccount(m_connection, m_navigator.currentKey());
    if (!proposal) {
        ui::messages().critical(kNoGeneralAccount, QString());
        return true;
    }
    // Account numbers are 64-bit: only the box bounds the number offered.
    return common::refuseNextCode(proposal->number, QStringLiteral("Account No"), m_accountNo->maxLength(),
                                  std::numeric_limits<qint64>::max());
}

// Works out the proposal afresh instead of keeping the one from newRefused, so the number offered
// is based on the accounts as they are now. The navigator must still stand on the parent account
// at this point.
void frm_HirearichalChartofAccounts::prepareNewRecord()
{
    // The shown account becomes the parent; its type stays on show.
    const std::optional<NewAccountProposal> proposal = proposeNewAccount(m_connection, m_navigator.currentKey());
    if (!proposal)
        return;
    m_parent->setBoundValue(proposal->parent);
    m_accountNo->setText(QString::number(proposal->number));
    m_nature->setCurrentIndex(m_nature->findText(proposal->nature));
}

// A top-level account is refused once the edit question is answered, before
// anything of the edit has begun.
bool frm_HirearichalChartofAccounts::confirmedEditRefused()
{
    // One row back means that the shown account is a General account of level 1 without a parent,
    // and the edit is refused; no row lets it go on.
    const db::RecordSet rs = m_connection.query(
        QStringLiteral("SELECT 1 FROM Accounts WHERE AccountNo = ? AND AccountNature = 'General'"
                       " AND ParentAccount = 0 AND AccountLevel = 1"),
        {m_navigator.currentKey()});
    if (rs.isEmpty())
        return false;
    ui::messages().info(QStringLiteral("This Account is Read Only. You Can't Edit this Record..."),
                        QStringLiteral("Edit Confirmation"));
    return true;
}

// Has to take effect after setFieldsEditable(true), which opens the number box whatever the nature
// is.
void frm_HirearichalChartofAccounts::beginEdit()
{
    // A group account keeps its number: the accounts under it follow it.
    m_accountNo->setEnabled(m_nature->currentText() == kNatureDetail);
}

QWidget* frm_HirearichalChartofAccounts::firstField() const { return m_title; }

QWidget* frm_HirearichalChartofAccounts::browseFocus() const { return m_tree; }

// Shows the message, moves the focus and returns false each time, so that a check can end with
// "return refuse(...)". A disabled field gets no focus, which is the case for type, nature and
// parent.
bool frm_HirearichalChartofAccounts::refuse(const QString& text, const QString& title, QWidget* focus)
{
    ui::messages().info(text, title);
    if (focus && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks the fields in order and stops at the first refusal, so the clerk sees one message at a
// time. It looks at the entered values alone; whether a number or title is taken is asked by
// insertRecord and updateRecord.
bool frm_HirearichalChartofAccounts::validateRecord()
{
    if (m_accountNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Account No. "), kSaveValidation, m_accountNo);
    if (m_title->text().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Account Name or Title... "), kSaveValidation, m_title);
    if (m_type->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Select The Account Type... "), kSaveValidation, m_type);
    if (m_nature->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Account Nature... "), kSaveValidation, m_nature);
    if (!m_parent->hasChoice())
        return refuse(QStringLiteral("Please Select a Valid Parent Account"), kRepetition, m_parent);
    // Six digits exactly: a typed point or a short number is refused.
    const QString number = m_accountNo->text().trimmed();
    // Length and characters are both tested: 12345 fails on its length, and 123.45 has six
    // characters but fails on the point.
    bool digits = number.size() == 6;
    for (QChar c : number)
        digits = digits && c.isDigit();
    if (!digits)
        return refuse(QStringLiteral("Account No. Length Can't Be Less Than 6 Digits. "), kSaveValidation, m_accountNo);
    // Runs last because enteredAccount needs a number that has passed the digit test. The focus
    // goes to Remarks when that column is named, otherwise to the title.
    if (const auto refusal = chartAccountTextRefusal(enteredAccount()))
        return refuse(refusal->text, common::textRefusalTitle(),
                      refusal->column == u"Remarks" ? static_cast<QWidget*>(m_remarks) : m_title);
    return true;
}

// Turns the fields into an account, with texts trimmed so that stray blanks aren't saved. The
// parent keeps its default when nothing is chosen; validateRecord refuses that case before a save.
ChartAccount frm_HirearichalChartofAccounts::enteredAccount() const
{
    ChartAccount account;
    account.number = m_accountNo->text().trimmed().toLongLong();
    account.title = m_title->text().trimmed();
    account.type = m_type->currentText().trimmed();
    account.nature = m_nature->currentText().trimmed();
    if (m_parent->hasChoice())
        account.parent = m_parent->boundValue().toLongLong();
    account.discontinue = m_discontinue->isChecked();
    account.remarks = m_remarks->text().trimmed();
    return account;
}

// Number and title are checked against the database before the insert, and a refusal returns false
// with nothing written.
bool frm_HirearichalChartofAccounts::insertRecord()
{
    if (!validateRecord())
        return false;
    const ChartAccount account = enteredAccount();
    if (accountNoTaken(m_connection, account.number))
        return refuse(QStringLiteral("Account No Already Exists"), kRepetition, m_accountNo);
    if (accountTitleTaken(m_connection, account.title))
        return refuse(QStringLiteral("Account Name or Title Already Exists"), kRepetition, m_title);
    insertChartAccount(m_connection, account, settings::appSettings().gSessionID);
    return true;
}

bool frm_HirearichalChartofAccounts::updateRecord()
{
    if (!validateRecord())
        return false;
    const ChartAccount account = enteredAccount();
    // The number box may already hold a new number, so the account is identified by the
    // navigator's key. When 101001 is changed to 101005, oldNo is 101001 and account.number is
    // 101005.
    const qint64 oldNo = m_navigator.currentKey();
    // oldNo goes along because the account being saved may well keep its own title.
    if (accountTitleTaken(m_connection, account.title, oldNo))
        return refuse(QStringLiteral("Accouunt Name or Title Already Exists"), kRepetition, m_title);
    const settings::AppSettings& s = settings::appSettings();
    // An empty text means that the number may be saved; any other text is the reason shown to the
    // clerk.
    if (const QString refusal = renumberRefusal(m_connection, oldNo, account.number, s); !refusal.isEmpty())
        return refuse(refusal, kRepetition, m_accountNo);
    // An AccountsError raised during the update becomes an ordinary refusal at the number box.
    // Other exceptions pass on to the caller, and in both cases the navigator keeps its old key.
    try {
        updateChartAccount(m_connection, oldNo, account, s.gSessionID, s);
    } catch (const AccountsError& error) {
        return refuse(error.message(), kRepetition, m_accountNo);
    }
    // The shown account is read again under its number as saved.
    m_navigator.state().currentId = account.number;
    return true;
}

// Returns true to stop the delete. Title and nature are read from the fields but the number from
// the navigator, so the fields must still show the navigator's account.
bool frm_HirearichalChartofAccounts::deleteRefused()
{
    const QString refusal = deleteRefusal(m_connection, m_navigator.currentKey(), m_title->text(),
                                          m_nature->currentText(), settings::appSettings());
    if (refusal.isEmpty())
        return false;
    ui::messages().critical(refusal, kDeleteTitle);
    return true;
}

// Makes no checks of its own: deleteRefused has to be asked first.
void frm_HirearichalChartofAccounts::deleteRecord() { deleteChartAccount(m_connection, m_navigator.currentKey()); }

// The report gets no account number, so it doesn't depend on which account is shown.
void frm_HirearichalChartofAccounts::printRecord()
{
    previewReport(chartOfAccountsReport(m_connection, settings::appSettings()), 100);
}

// Filters the keys typed into the number box. Backspace, Enter and keys without a printable
// character return false and so reach the box; a refused character returns true and is swallowed.
bool frm_HirearichalChartofAccounts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_accountNo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        // Blank, signs, comma and dollar are refused outright, even where they could be part of a
        // number. Any other character is tried at the end of the present text: 1012 with 5 typed
        // gives 10125 and passes, with a letter x it gives 1012x and is dropped.
        static const QString refused = QStringLiteral(" +,-$");
        if (refused.contains(typed.at(0)) || !ui::isNumberText(m_accountNo->text() + typed))
            return true;
    }
    return RecordEntryScreen::eventFilter(watched, event);
}

} // namespace orvex::accounts
