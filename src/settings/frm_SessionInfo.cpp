/*
 * Runs the entry screen for accounting sessions by filling in the hooks of ui::RecordEntryScreen.
 * m_navigator supplies the session on show and its key, and the grid is filled from a query of its
 * own. Both saves build a SessionRecord from the controls, stop at the first refused check and
 * otherwise write it. For a new session newRefused fetches the next code into m_nextCode, and
 * prepareNewRecord shows it once the fields are cleared.
 */
#include "frm_SessionInfo.h"

#include "SessionRules.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "common/CheckReferences.h"
#include "common/CodeBoxes.h"
#include "common/TextRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::settings {

namespace {

// The code box: the characters it shows, and its caption.
constexpr int kCodeLength = 5;
// Used for the label and, through captionOf, for the refusal in newRefused, so both name the box
// alike.
const QString kCodeLabel = QStringLiteral("Code :");

ui::RecordEntryTexts sessionTexts()
{
    ui::RecordEntryTexts texts;
    texts.askCancelAsVoucher();
    return texts;
}

ui::RecordEntryOptions sessionOptions()
{
    ui::RecordEntryOptions options;
    options.cancelShowsLatest = false;
    options.gridRefillRows = 7;
    options.gridInsertRows = 6;
    return options;
}

} // namespace

frm_SessionInfo::frm_SessionInfo(db::Connection& connection, QWidget* parent)
    : RecordEntryScreen(sessionTexts(), sessionOptions(), parent), m_connection(connection),
      m_navigator(connection, QStringLiteral("SessionInfo"), QStringLiteral("SessionID"), sessionRecordQuery())
{
    setObjectName(QStringLiteral("frm_SessionInfo"));
    setWindowTitle(QStringLiteral(" Sessions Information"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium3"));
    // The navigator is a member and is constructed after the base class, so it can be handed over
    // no earlier than in this body.
    setSource(&m_navigator);

    auto* heading = ui::screenHeading(this, QStringLiteral("Sessions Information"));
    auto* inputs = ui::fieldsFrame(this);
    m_code = ui::namedLineEdit(inputs, "txt_Code", kCodeLength);
    m_code->setEnabled(false);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), inputs);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_title = ui::namedLineEdit(inputs, "txt_Title", 50);
    m_remarks = ui::namedLineEdit(inputs, "txt_Remarks", 150);
    auto* fields = new QGridLayout(inputs);
    fields->addWidget(ui::namedLabel(inputs, "Label2", kCodeLabel), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(m_discontinue, 0, 2);
    fields->addWidget(ui::namedLabel(inputs, "lbl_Title", QStringLiteral("Title :")), 1, 0);
    fields->addWidget(m_title, 1, 1, 1, 2);
    fields->addWidget(ui::namedLabel(inputs, "lbl_Remarks", QStringLiteral("Remarks :")), 2, 0);
    fields->addWidget(m_remarks, 2, 1, 1, 2);
    fields->setRowStretch(3, 1);

    // Each column is given as heading, width and alignment. With ID and remarks at width 0, the
    // session name is the one column given room, yet fillGrid must still supply all three cells in
    // this order.
    const ui::ListPane list = ui::listPane(this,
                                           {QStringLiteral("Session ID "), 0, 1, QStringLiteral("Session Name "), 3650,
                                            1, QStringLiteral("Remarks "), 0, 1},
                                           1.5);
    m_grid = list.grid;
    setGrid(m_grid);
    arrangeScreen(heading, inputs, list.frame, 3, 2);

    // The tab order departs from the layout: Discontinue sits beside the code in the first row but
    // is reached after the title. Each call builds on the one before, so their order matters.
    QWidget::setTabOrder(m_code, m_title);
    QWidget::setTabOrder(m_title, m_discontinue);
    QWidget::setTabOrder(m_discontinue, m_remarks);
    QWidget::setTabOrder(m_remarks, newButton());
    QWidget::setTabOrder(newButton(), editButton());
    QWidget::setTabOrder(editButton(), deleteButton());
    QWidget::setTabOrder(deleteButton(), closeButton());
    QWidget::setTabOrder(closeButton(), m_grid);

    ui::selectAllOnFocus(m_title);
    ui::selectAllOnFocus(m_remarks);
    resize(ui::twipsToPixels(11070), ui::twipsToPixels(6915));
}

// The code box stays disabled in both states, since the code comes from nextSessionCode and is not
// typed.
void frm_SessionInfo::setFieldsEditable(bool editable)
{
    m_code->setEnabled(false);
    m_title->setEnabled(editable);
    m_remarks->setEnabled(editable);
    m_discontinue->setEnabled(editable);
}

void frm_SessionInfo::clearFields()
{
    // The code goes through showCode with the same length here, in fillFields and in
    // prepareNewRecord, so the box treats it alike in each case.
    common::showCode(m_code, QString(), kCodeLength);
    m_title->clear();
    m_remarks->clear();
    m_discontinue->setChecked(false);
}

void frm_SessionInfo::fillFields()
{
    const auto text = [this](const char* field) {
        const QVariant value = m_navigator.field(QString::fromLatin1(field));
        return value.isNull() ? QString() : value.toString();
    };
    common::showCode(m_code, text("SessionCode"), kCodeLength);
    m_title->setText(text("SessionTitle"));
    m_remarks->setText(text("Remarks"));
    // A null flag converts to 0 and shows as unchecked; a number other than 0, such as 1 or -1,
    // shows as checked.
    m_discontinue->setChecked(m_navigator.field(QStringLiteral("Discontinue")).toInt() != 0);
}

void frm_SessionInfo::fillGrid()
{
    // One row is kept for the headings; without this cut a refill would add the sessions below the
    // old ones.
    m_grid->setRows(1);
    const db::RecordSet rows = sessionGridRows(m_connection);
    for (int r = 0; r < rows.recordCount(); ++r) {
        m_grid->addRow({rows.value(r, QStringLiteral("SessionID")).toString(),
                        rows.value(r, QStringLiteral("SessionTitle")).toString(),
                        rows.value(r, QStringLiteral("Remarks")).toString()});
    }
}

// Looks up the next code before the entry begins and keeps it for prepareNewRecord, so the number
// shown is the one that was checked against the box length of 5.
bool frm_SessionInfo::newRefused()
{
    m_nextCode = nextSessionCode(m_connection);
    return common::refuseNextCode(m_nextCode, common::captionOf(kCodeLabel), kCodeLength);
}

void frm_SessionInfo::prepareNewRecord() { common::showCode(m_code, QString::number(m_nextCode), kCodeLength); }

QWidget* frm_SessionInfo::firstField() const { return m_title; }

// Returns true when the save must stop. Code problems point to the code box, which is disabled, so
// they show the message without moving the focus; other problems lead to the title.
bool frm_SessionInfo::refuse(SessionProblem problem)
{
    if (problem == SessionProblem::None)
        return false;
    ui::messages().info(sessionProblemText(problem), sessionProblemTitle(problem));
    QWidget* box = (problem == SessionProblem::CodeMissing || problem == SessionProblem::CodeTaken) ? m_code : m_title;
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

// An empty optional means the texts were accepted. A refusal of any column but Remarks leads to
// the title.
bool frm_SessionInfo::refuse(const std::optional<common::TextRefusal>& refusal)
{
    if (!refusal)
        return false;
    ui::messages().info(refusal->text, common::textRefusalTitle());
    QWidget* box = refusal->column == u"Remarks" ? m_remarks : m_title;
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frm_SessionInfo::insertRecord()
{
    SessionRecord record;
    // Spaces around the number are dropped, so " 12 " gives 12; an empty box or text that is no
    // number gives 0.
    record.code = m_code->text().trimmed().toLongLong();
    record.title = m_title->text();
    record.discontinue = m_discontinue->isChecked();
    record.remarks = m_remarks->text();
    // The session rules are checked before the text rules, and || stops at the first refusal, so
    // one message appears and nothing is inserted.
    if (refuse(checkSession(m_connection, record)) || refuse(sessionTextRefusal(record)))
        return false;
    insertSession(m_connection, record);
    return true;
}

bool frm_SessionInfo::updateRecord()
{
    SessionRecord record;
    // The navigator's key ties the record to the stored session, both for the checks and for the
    // write; insertRecord leaves the id unset.
    record.id = m_navigator.currentKey();
    record.code = m_code->text().trimmed().toLongLong();
    record.title = m_title->text();
    record.discontinue = m_discontinue->isChecked();
    record.remarks = m_remarks->text();
    if (refuse(checkSession(m_connection, record)) || refuse(sessionTextRefusal(record)))
        return false;
    updateSession(m_connection, record);
    return true;
}

void frm_SessionInfo::deleteRecord() { deleteSession(m_connection, m_navigator.currentKey()); }

// True means the deletion is refused, as the reference check finds the session's key in use
// elsewhere.
bool frm_SessionInfo::deleteRefused()
{
    return common::checkReferences(m_connection, QStringLiteral("SessionInfo"), QStringLiteral("SessionID"),
                                  m_navigator.currentKey());
}

} // namespace orvex::settings
