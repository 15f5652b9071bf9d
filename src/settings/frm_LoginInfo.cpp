/*
 * Runs the entry screen for employees and their logins by filling in the hooks of
 * ui::RecordEntryScreen with fields, grid rows and database calls. The employee on show and its
 * key come from m_navigator, while the login is looked up separately by employee code. A save
 * gathers the controls into an EmployeeLogin, puts it through two checks that show their own
 * message, and then writes it. A new record takes two steps: newRefused finds the next code and
 * keeps it in m_nextCode, and prepareNewRecord puts it into the code box.
 */
#include "frm_LoginInfo.h"

#include "NewDatabaseSeed.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenParts.h"
#include "common/CheckReferences.h"
#include "common/CodeBoxes.h"
#include "common/TextRules.h"

#include <QComboBox>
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

// MSFlexGrid alignment codes: left-centre and centre-centre.
constexpr int kLeft = 1;
constexpr int kCentre = 4;

ui::RecordEntryTexts loginTexts()
{
    ui::RecordEntryTexts texts;
    texts.editValidationTitle = QStringLiteral("Out of Bound");
    return texts;
}

ui::RecordEntryOptions loginOptions()
{
    ui::RecordEntryOptions options;
    options.navigationButtons = true;
    return options;
}

} // namespace

frm_LoginInfo::frm_LoginInfo(db::Connection& connection, QWidget* parent)
    : RecordEntryScreen(loginTexts(), loginOptions(), parent), m_connection(connection),
      m_navigator(connection, QStringLiteral("Employees"), QStringLiteral("EmployeeID"), employeeRecordQuery())
{
    setObjectName(QStringLiteral("frm_LoginInfo"));
    setWindowTitle(QStringLiteral(" Employees Login Information"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium3"));
    // The base class is constructed before m_navigator, so the navigator is handed over here in
    // the body and not through the base constructor.
    setSource(&m_navigator);

    auto* heading = ui::screenHeading(this, QStringLiteral("Login Information"));
    auto* inputs = ui::fieldsFrame(this);
    m_code = ui::namedLineEdit(inputs, "txt_EmpCode", 10);
    m_code->setEnabled(false);
    m_name = ui::namedLineEdit(inputs, "txt_EmpName", 50);
    m_type = new QComboBox(inputs);
    m_type->setObjectName(QStringLiteral("Cbo_LoginType"));
    m_loginName = ui::namedLineEdit(inputs, "txt_LoginName", LoginTextLength);
    // The whole password counts: it is kept only as a hash.
    m_password = ui::namedLineEdit(inputs, "txt_Password", 150);
    m_password->setEchoMode(QLineEdit::Password);
    auto* fields = new QGridLayout(inputs);
    fields->addWidget(ui::namedLabel(inputs, "Label1", employeeCodeCaption() + QStringLiteral(" :")), 0, 0);
    fields->addWidget(m_code, 0, 1);
    fields->addWidget(ui::namedLabel(inputs, "Label2", QStringLiteral("Emp. Name :")), 1, 0);
    fields->addWidget(m_name, 1, 1);
    fields->addWidget(ui::namedLabel(inputs, "Label3", QStringLiteral("Login Type :")), 2, 0);
    fields->addWidget(m_type, 2, 1);
    fields->addWidget(ui::namedLabel(inputs, "Label4", QStringLiteral("Login Name :")), 3, 0);
    fields->addWidget(m_loginName, 3, 1);
    fields->addWidget(ui::namedLabel(inputs, "Label5", QStringLiteral("Password :")), 4, 0);
    fields->addWidget(m_password, 4, 1);
    fields->setRowStretch(5, 1);

    // Each column is given as heading, width and alignment. The ID column has width 0, so the key
    // is part of the row without taking up room. fillGrid adds its cells in this same order, so a
    // column added here needs a cell there.
    const ui::ListPane list = ui::listPane(this,
                                           {QStringLiteral("ID"), 0, kLeft, QStringLiteral("Ref. No"), 1000, kCentre,
                                            QStringLiteral("Employee"), 2700, kLeft},
                                           1.2);
    m_grid = list.grid;
    setGrid(m_grid);
    arrangeScreen(heading, inputs, list.frame, 3, 2);

    // Each call places its second widget behind its first, so the chain has to be built from front
    // to back.
    QWidget::setTabOrder(m_code, m_name);
    QWidget::setTabOrder(m_name, m_type);
    QWidget::setTabOrder(m_type, m_loginName);
    QWidget::setTabOrder(m_loginName, m_password);
    QWidget::setTabOrder(m_password, newButton());
    QWidget::setTabOrder(newButton(), editButton());
    QWidget::setTabOrder(editButton(), deleteButton());
    QWidget::setTabOrder(deleteButton(), closeButton());

    ui::selectAllOnFocus(m_code);
    ui::selectAllOnFocus(m_password);
    resize(ui::twipsToPixels(10500), ui::twipsToPixels(6000));
    fillLoginTypes();
}

// Each item carries the type's id as data, which recordFromFields reads back, and its name as
// text, by which fillFields finds the stored type. The first type is chosen when there is one; an
// empty list stays at index -1.
void frm_LoginInfo::fillLoginTypes()
{
    ui::guarded([this] {
        m_type->clear();
        for (const LoginTypeChoice& choice : loginTypeChoices(m_connection))
            m_type->addItem(choice.name, choice.id);
        m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
    });
}

// The code box stays disabled in both states, because its number is issued by newRefused and not
// typed.
void frm_LoginInfo::setFieldsEditable(bool editable)
{
    m_code->setEnabled(false);
    m_name->setEnabled(editable);
    m_type->setEnabled(editable);
    m_loginName->setEnabled(editable);
    m_password->setEnabled(editable);
}

void frm_LoginInfo::clearFields()
{
    // The type list keeps its choice.
    m_code->clear();
    m_name->clear();
    m_loginName->clear();
    m_password->clear();
}

// Shows the navigator's employee, with null fields as empty text, and then the login found by
// EmployeeCode, not by the EmployeeID key. The password box is left out, and recordShown sets the
// hint that goes with it.
void frm_LoginInfo::fillFields()
{
    const auto text = [this](const char* field) {
        const QVariant value = m_navigator.field(QString::fromLatin1(field));
        return value.isNull() ? QString() : value.toString();
    };
    m_code->setText(text("EmployeeCode"));
    m_name->setText(text("EmployeeName"));
    const std::optional<ShownLogin> login =
        loginOfEmployee(m_connection, m_navigator.field(QStringLiteral("EmployeeCode")).toLongLong());
    if (!login)
        return;
    // A stored type no longer listed leaves the list without a choice: the
    // next save asks for one.
    m_type->setCurrentIndex(m_type->findText(login->loginTypeName));
    m_loginName->setText(login->loginName);
}

// During an edit the hint explains why the password box is empty although the employee has a
// login; in the other modes it is removed.
void frm_LoginInfo::recordShown()
{
    m_password->setPlaceholderText(mode() == Edit ? QStringLiteral("(unchanged)") : QString());
}

void frm_LoginInfo::fillGrid()
{
    // Cutting the grid back to its heading row drops the old entries, so that a refill does not
    // list employees twice. The rows come from the same query as the navigator's.
    m_grid->setRows(1);
    const db::RecordSet rows = m_connection.query(employeeRecordQuery());
    for (int r = 0; r < rows.recordCount(); ++r) {
        m_grid->addRow({rows.value(r, QStringLiteral("EmployeeID")).toString(),
                        rows.value(r, QStringLiteral("EmployeeCode")).toString(),
                        rows.value(r, QStringLiteral("EmployeeName")).toString()});
    }
}

bool frm_LoginInfo::newRefused()
{
    // Kept in the member so that prepareNewRecord shows the very number checked here. The limit is
    // read from the code box, so the check follows if the box is made wider.
    m_nextCode = nextEmployeeCode(m_connection);
    return common::refuseNextCode(m_nextCode, employeeCodeCaption(), m_code->maxLength());
}

void frm_LoginInfo::prepareNewRecord()
{
    m_code->setText(QString::number(m_nextCode));
    // A new login has no earlier password, so the hint of an edit must not remain.
    m_password->setPlaceholderText(QString());
}

void frm_LoginInfo::beginEdit()
{
    // Text left in the box would be passed on by updateRecord as this employee's password.
    m_password->clear();
    m_password->setPlaceholderText(QStringLiteral("(unchanged)"));
    if (m_loginName->isEnabled())
        m_loginName->setFocus(Qt::OtherFocusReason);
}

// The code box is disabled, so a new record starts at the name; an edit starts at the login name,
// where beginEdit also puts the focus.
QWidget* frm_LoginInfo::firstField() const { return mode() == Edit ? m_loginName : m_name; }

// A new record goes out with employeeId 0, an edited one with the navigator's key. Without a
// chosen type the record holds id 0 and an empty type name, as happens when fillFields meets a
// stored type that is no longer listed.
EmployeeLogin frm_LoginInfo::recordFromFields() const
{
    EmployeeLogin record;
    record.employeeId = mode() == Edit ? m_navigator.currentKey() : 0;
    record.code = m_code->text();
    record.name = m_name->text();
    record.loginTypeId = m_type->currentIndex() >= 0 ? m_type->currentData().toLongLong() : 0;
    record.loginTypeName = m_type->currentIndex() >= 0 ? m_type->currentText() : QString();
    record.loginName = m_loginName->text();
    record.password = m_password->text();
    return record;
}

// Returns true when the save must stop, so calls can be chained with ||. Problems other than a
// missing code or type lead to the login name box. The code box is disabled, so a missing code
// shows the message and leaves the focus where it is.
bool frm_LoginInfo::refuse(LoginProblem problem)
{
    if (problem == LoginProblem::None)
        return false;
    ui::messages().info(loginProblemText(problem), loginProblemTitle());
    // The casts give all branches one pointer type, which the conditional operator needs.
    QWidget* box = problem == LoginProblem::CodeMissing   ? static_cast<QWidget*>(m_code)
                   : problem == LoginProblem::TypeMissing ? static_cast<QWidget*>(m_type)
                                                          : static_cast<QWidget*>(m_loginName);
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

// An empty optional means the texts were accepted. A refused column without a branch of its own
// leads to the login name box.
bool frm_LoginInfo::refuse(const std::optional<common::TextRefusal>& refusal)
{
    if (!refusal)
        return false;
    ui::messages().info(refusal->text, common::textRefusalTitle());
    QWidget* box = refusal->column == u"EmployeeCode" ? static_cast<QWidget*>(m_code)
                   : refusal->column == u"EmployeeName" ? static_cast<QWidget*>(m_name)
                   : refusal->column == u"Password"   ? static_cast<QWidget*>(m_password)
                                                      : static_cast<QWidget*>(m_loginName);
    if (box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frm_LoginInfo::insertRecord()
{
    // The || stops at the first refusal, so the user gets one message at a time and nothing is
    // written.
    if (refuse(checkEmployeeLogin(recordFromFields())) || refuse(employeeTextRefusal(recordFromFields())))
        return false;
    try {
        return !refuse(insertEmployeeLogin(m_connection, recordFromFields()));
    } catch (const common::TextRefusedError& error) {
        // Another workstation took the last code the column holds meanwhile.
        return !refuse(std::optional(error.refusal()));
    }
}

bool frm_LoginInfo::updateRecord()
{
    if (refuse(checkEmployeeLogin(recordFromFields())) || refuse(employeeTextRefusal(recordFromFields())))
        return false;
    // The write can refuse as well, even after both checks have passed, and its answer is shown in
    // the same way.
    if (refuse(updateEmployeeLogin(m_connection, recordFromFields())))
        return false;
    // The password has been handed over; clearing the box keeps the next update from sending it
    // again.
    m_password->clear();
    return true;
}

void frm_LoginInfo::deleteRecord() { deleteEmployeeLogin(m_connection, m_navigator.currentKey()); }

// Goes by the name in the box, so the fields must already show the record in question.
bool frm_LoginInfo::editRefused()
{
    if (!isAdministratorName(m_name->text()))
        return false;
    ui::messages().info(QStringLiteral("Can Not Edit the Administrator Account."), QStringLiteral("Edit Validation"));
    return true;
}

// The administrator is refused by name before the database is asked about rows that refer to the
// employee. True means the deletion is refused.
bool frm_LoginInfo::deleteRefused()
{
    if (isAdministratorName(m_name->text())) {
        ui::messages().info(QStringLiteral("Can Not Delete the Administrator Account."),
                            QStringLiteral("Delete Validation"));
        return true;
    }
    return common::checkReferences(m_connection, QStringLiteral("Employees"), QStringLiteral("EmployeeID"),
                                  m_navigator.currentKey());
}

} // namespace orvex::settings
