/*
 * Gathers a recipient list from a phone-book group, a student filter or the ids kept from the last
 * close, and queues one message to the listed numbers. All three loads go through fill, which
 * rewrites the grid and records in m_source where its lines came from. Printing and closing pass
 * on the grid's ids together with that source, so the two have to stay in step. Grid row 0 is the
 * heading, so recipients start at row 1 and a row count of 1 means an empty list. The widgets are
 * built in the constructor, while the database is first read when the screen is first shown.
 */
#include "frm_SMSComposer1.h"

#include "GroupNames.h"
#include "QueueRun.h"
#include "SmsScreenParts.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/report/Report.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "reportlib/Cls_Orvex.h"
#include "settings/AppSettings.h"
#include "settings/MessageQueue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::sms {

namespace {

// These keys are written by closeEvent and read back by initForm. Changing one here leaves the
// value stored under the old key unread, so the list or message would not come back.
const QString kIds = QStringLiteral("SC/STUDENTS IDs");
const QString kLastSms = QStringLiteral("SC/LAST SMS");
const QString kIdsSource = QStringLiteral("SC/IDS SOURCE");

// The order has to match both the column list in build and the cells that fill adds to a row.
// ColSid is given width 0 in build, yet its text is what collectIds reads.
enum Column { ColNo, ColSid, ColRollNo, ColName, ColCell };

} // namespace

// The connection is held by reference and used by later loads, queueing and printing, so it has to
// outlive the screen.
frm_SMSComposer1::frm_SMSComposer1(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_SMSComposer1"));
    setWindowTitle(QStringLiteral(" Custom SMS Composer"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    build();
    // Tall enough for the recipient list to show eight lines and more.
    resize(ui::twipsToPixels(13500), ui::twipsToPixels(9300));
}

void frm_SMSComposer1::build()
{
    QMenuBar* menus = generalMenuBar(this);

    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Cbo_Group"));
    auto* loadGroup = ui::namedButton(this, QStringLiteral("cmd_LoadGroup"), QStringLiteral("&Load"));
    connect(loadGroup, &QPushButton::clicked, this, &frm_SMSComposer1::loadGroup);
    m_clearGrid = new QCheckBox(QStringLiteral("Clear Grid"), this);
    m_clearGrid->setObjectName(QStringLiteral("Chk_ClearGrid"));
    // The lambda looks at m_grid when the box is clicked, so it can be connected before the grid
    // is created below. Ticking and unticking both empty the list, because the new state is not
    // read; setRows(1) leaves just the heading.
    connect(m_clearGrid, &QCheckBox::clicked, this, [this] { m_grid->setRows(1); });

    // Each column takes three entries: heading, width and alignment. An added column needs all
    // three, plus its place in Column and in the row built by fill.
    const ui::ListPane pane = ui::listPane(this,
                                           {QStringLiteral("S.No"), 900, 4, QStringLiteral("SID"), 0, 1,
                                            QStringLiteral("R.No"), 1200, 4, QStringLiteral("Name - Father Name"),
                                            4300, 1, QStringLiteral("Cell No"), 1800, 4},
                                           1.4);
    m_grid = pane.grid;
    m_grid->setWordWrap(true);
    // The clicked cell's position is dropped: removeLine works on the grid's current row, which
    // lets the Delete key share it.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { removeLine(); });
    // Delete is the keyboard's way to the double-click's removal.
    m_grid->installEventFilter(this);

    const auto chooser = [this](const char* name) {
        auto* box = new ui::DataCombo(this);
        box->setObjectName(QString::fromLatin1(name));
        // A chooser left without a choice keeps no stray text; F1 and Enter
        // open nothing here.
        box->emptyWhenLeftUnchosen();
        return box;
    };
    m_session = chooser("dbc_Session");
    m_college = chooser("dbc_College");
    m_course = chooser("dbc_Course");
    m_section = chooser("dbc_Section");
    auto* loadData = ui::namedButton(this, QStringLiteral("Cmd_Load"), QStringLiteral("L&oad Data"));
    connect(loadData, &QPushButton::clicked, this, &frm_SMSComposer1::loadStudents);

    m_body = messageBox(this);
    // m_panels is still empty at this point and is handed to messagePanels further down. Text put
    // into the body before that call would reach showCounter without any panels.
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] { showCounter(m_panels, m_body->toPlainText()); });

    auto* insert = ui::namedButton(this, QStringLiteral("Cmd_InsertSMS"), QStringLiteral("&Insert SMS"));
    connect(insert, &QPushButton::clicked, this, &frm_SMSComposer1::insertSms);
    auto* print = ui::namedButton(this, QStringLiteral("Cmd_Print"), QStringLiteral("Print SMS List"));
    connect(print, &QPushButton::clicked, this, &frm_SMSComposer1::printSmsList);
    auto* close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, close);

    QStatusBar* status = messagePanels(this, m_panels);

    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(ui::namedLabel(this, QStringLiteral("lbl_Group"), QStringLiteral("Group Name :")));
    groupRow->addWidget(m_group, 1);
    groupRow->addWidget(loadGroup);
    groupRow->addWidget(m_clearGrid);

    auto* filters = new QGridLayout;
    int row = 0;
    // Puts a label and its control on one grid row, then moves on: row goes up in the second
    // addWidget, after the label has used it. The count is used again for the spans below.
    const auto labelled = [&](const char* name, const char* caption, QWidget* control) {
        filters->addWidget(ui::namedLabel(this, QString::fromLatin1(name), QString::fromLatin1(caption)), row, 0);
        filters->addWidget(control, row++, 1);
    };
    labelled("lbl_Session", "Session :", m_session);
    labelled("lbl_College", "College :", m_college);
    labelled("lbl_Course", "Course :", m_course);
    labelled("lbl_Section", "Section :", m_section);
    // After four labelled calls row is 4, so the button spans grid rows 0 to 3. The message box
    // takes the same span, and a fifth chooser added above would lengthen both.
    filters->addWidget(loadData, 0, 2, row, 1);
    // The message beside the choosers, as high as they are: the height
    // left goes to the recipient list.
    filters->addWidget(ui::namedLabel(this, QStringLiteral("lbl_Body"), QStringLiteral("Message :")), 0, 3,
                       Qt::AlignTop);
    filters->addWidget(m_body, 0, 4, row, 1);
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    filters->setColumnStretch(1, 2);
    filters->setColumnStretch(4, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(groupRow);
    layout->addWidget(pane.frame, 2);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(status);
}

// Panels are numbered from 1 for the caller, so panel 1 reads m_panels[0]. QList::value gives a
// null pointer for an index outside the list, which turns panel 0 or a number past the end into an
// empty text.
QString frm_SMSComposer1::panelText(int panel) const
{
    return m_panels.value(panel - 1) ? m_panels.at(panel - 1)->text() : QString();
}

void frm_SMSComposer1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, not just the first time. Without
    // this flag a later one would rerun initForm and replace the current list and message with the
    // stored ones. It is set before the call, so a show event arriving during the load does not
    // start a second one.
    if (m_activated)
        return;
    m_activated = true;
    initForm();
}

void frm_SMSComposer1::initForm()
{
    m_group->clear();
    m_group->addItems(groupNames());
    // Adding items to an empty combo box selects the first of them. Going back to -1 makes
    // loadGroup pass no group until the user picks one.
    m_group->setCurrentIndex(-1);
    // The settings are read outside this block, so restoring the message does not depend on the
    // chooser rows having loaded.
    ui::guarded([this] {
        const db::RecordSet sessions = openSessions(m_connection);
        if (sessions.isEmpty()) {
            m_session->clearRows();
            m_session->setEditText(QString());
        } else {
            m_session->setRowSource(sessions, QStringLiteral("SessionTitle"), QStringLiteral("SessionID"));
            // Preselects the first session returned. The value is taken by position while the
            // chooser is bound by SessionID, so the query has to keep SessionID as its first
            // column.
            m_session->setBoundValue(sessions.value(0, 0));
        }
        // Each pair names the column whose keys fill that chooser. KeyText is shown and KeyID is
        // the bound value, and none of the three gets a preselection here.
        const std::pair<ui::DataCombo*, const char*> keys[] = {
            {m_college, "CollegeID"}, {m_course, "CourseID"}, {m_section, "SectionID"}};
        for (const auto& [box, column] : keys)
            box->setRowSource(studentKeys(m_connection, QString::fromLatin1(column)), QStringLiteral("KeyText"),
                              QStringLiteral("KeyID"));
    });

    const QSettings store;
    // Skipping empty parts matters for a list saved empty: splitting an empty string would
    // otherwise give one blank id and start a load. A stored "12,,15" gives the two ids 12 and 15.
    m_savedIds = store.value(kIds).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_body->clear();
    m_body->setPlainText(store.value(kLastSms).toString());
    showCounter(m_panels, m_body->toPlainText());
    if (!m_savedIds.isEmpty()) {
        // An id has meaning only together with the source it was read from, so the stored source
        // is decoded first and used both for the query and for m_source. Without saved ids nothing
        // is loaded and m_source keeps its Students default.
        const RecipientSource source = sourceOfCode(store.value(kIdsSource).toString());
        const QStringList ids = m_savedIds;
        fill([this, source, ids] { return recipientsByIds(m_connection, source, ids); }, source);
    }
}

// Common end of every load: replaces the whole list, whether or not Clear Grid is ticked. The
// caller passes the query as a function so that it runs inside the guarded block here. The grid is
// emptied and the source set before reading, so a failed query leaves an empty list under the new
// source, not old lines whose ids would be looked up in the wrong place.
void frm_SMSComposer1::fill(const std::function<QList<Recipient>()>& read, RecipientSource source)
{
    m_grid->setRows(1);
    m_source = source;
    ui::guarded([&] {
        const QList<Recipient> list = read();
        // Lines are numbered from 1 in the order the query returned them.
        int n = 0;
        for (const Recipient& r : list)
            m_grid->addRow({QString::number(++n), r.sid, r.rollNo, r.name, r.cellNo});
    });
    m_panels.at(0)->clear();
}

void frm_SMSComposer1::loadGroup()
{
    // The group is passed as its position in groupNames, counted from 0, because m_group is filled
    // from that list in order. No selection becomes nullopt, which is distinct from group 0.
    const std::optional<int> group =
        m_group->currentIndex() >= 0 ? std::optional<int>(m_group->currentIndex()) : std::nullopt;
    fill([this, group] { return phoneBookRecipients(m_connection, group); }, RecipientSource::PhoneBook);
}

void frm_SMSComposer1::loadStudents()
{
    // The bound values are copied into the filter and captured by value, so the query uses the
    // choices as they stood at the click. No session is demanded here; validateMessage asks for
    // one before sending.
    StudentFilter filter;
    filter.session = m_session->boundValue();
    filter.college = m_college->boundValue();
    filter.course = m_course->boundValue();
    filter.section = m_section->boundValue();
    fill([this, filter] { return studentRecipients(m_connection, filter); }, RecipientSource::Students);
}

bool frm_SMSComposer1::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, since only a key event may be read as QKeyEvent.
    // Returning true keeps Delete from reaching the grid; other events go on to the base class.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeLine();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_SMSComposer1::removeLine()
{
    if (!ui::messages().question(QStringLiteral("Are you sure Want to remove selected line Entry..."), QString(),
                                 ui::DefaultButton::Yes))
        return;
    // The row is read after the question is answered. A grid without a current line, or with the
    // heading as current row, ends here without a change.
    const int row = m_grid->row();
    if (row < 1 || row >= m_grid->rows())
        return;
    // With one recipient left the grid has 2 rows counting the heading, and setRows(1) empties it.
    // Otherwise removeRow counts data rows from 0 without the heading, so grid row 3 is removed as
    // row 2.
    if (m_grid->rows() == 2)
        m_grid->setRows(1);
    else
        m_grid->removeRow(row - 1);
    // Giving the focus back to the grid lets the user press Delete again for the next line.
    if (m_grid->isEnabled())
        m_grid->setFocus();
}

// Returns the ids in grid order, with lines the user removed left out and repeated ids kept.
// closeEvent joins them with commas, so an id containing a comma would come back as two.
QStringList frm_SMSComposer1::collectIds() const
{
    QStringList ids;
    for (int r = 1; r < m_grid->rows(); ++r)
        ids << m_grid->textMatrix(r, ColSid);
    return ids;
}

// Checks session, message and list in that order and stops at the first one missing, so the user
// sees one notice at a time. A session is required even when the list came from the phone book,
// and a message of blanks alone counts as empty.
bool frm_SMSComposer1::validateMessage()
{
    if (!m_session->hasChoice()) {
        ui::messages().info(QStringLiteral(" Please Select Session Title "));
        m_session->setFocus();
        return false;
    }
    if (m_body->toPlainText().trimmed().isEmpty()) {
        ui::messages().info(QStringLiteral(" Please Enter The SMS Body "));
        m_body->setFocus();
        return false;
    }
    if (m_grid->rows() <= 1) {
        ui::messages().info(QStringLiteral("Sorry, Empty Grid data Not Allowed to save...."));
        m_body->setFocus();
        return false;
    }
    return true;
}

void frm_SMSComposer1::insertSms()
{
    if (!validateMessage())
        return;
    if (!ui::messages().question(QStringLiteral("Are you sure want to send this sms to selected students"), QString(),
                                 ui::DefaultButton::Yes))
        return;
    // The numbers are taken as they stand in the grid, one for each line, with blanks and repeats
    // included. What was left out is told afterwards from the queue's report.
    QStringList numbers;
    for (int r = 1; r < m_grid->rows(); ++r)
        numbers << m_grid->textMatrix(r, ColCell);
    // An empty optional ends the send before anything is queued. The checked text is kept in body
    // and queued from there, so showAsSent can change the editor without affecting what goes out.
    const std::optional<QString> body = checkedMessage(m_body);
    if (!body)
        return;
    showAsSent(m_body);
    QueueReport report;
    // The whole screen is disabled while queueing, so a second click cannot start the same send
    // again. guarded hands a failure back as false, so the line that enables the screen is reached
    // either way.
    setEnabled(false);
    const bool done = ui::guarded([&] {
        report = queueMessages(m_connection, settings::appSettings().gSimNo, numbers, *body);
    });
    setEnabled(true);
    // After a failure the notice that the data was saved must not appear.
    if (!done)
        return;
    // When the report yields a text about skipped numbers, it goes on a second line of the notice;
    // otherwise the notice stands alone.
    const QString skipped = skippedText(report);
    ui::messages().info(QStringLiteral("Your SMS data has been saved in databae...") +
                        (skipped.isEmpty() ? QString() : QStringLiteral("\r\n") + skipped));
}

QString frm_SMSComposer1::printCaption() const
{
    // The date is taken once, so the date and the day name agree even if midnight passes in
    // between. The C locale keeps month and day names in English on any machine: the fifth of
    // March starts with 05-Mar.
    const QDate today = QDate::currentDate();
    return QStringList{QStringLiteral("Session: ") + m_session->currentText(),
                       QStringLiteral("College: ") + m_college->currentText(),
                       QStringLiteral("Course: ") + m_course->currentText(),
                       QStringLiteral("Section: ") + m_section->currentText(),
                       QStringLiteral("Date: ") + QLocale::c().toString(today, QStringLiteral("dd-MMM-yyyy")),
                       QStringLiteral("Day: ") + QLocale::c().toString(today, QStringLiteral("ddd"))}
        .join(QStringLiteral(", "));
}

// Reads the rows afresh from the database by the grid's ids and m_source instead of printing the
// cells. Lines removed from the grid are therefore not asked for, and an empty result shows a
// notice and opens no viewer.
void frm_SMSComposer1::printSmsList()
{
    const QString caption = printCaption();
    const QStringList ids = collectIds();
    ui::guarded([&] {
        const db::RecordSet rows = smsListRows(m_connection, m_source, ids, QDateTime::currentDateTime());
        if (rows.isEmpty()) {
            ui::messages().info(QStringLiteral("No Data Found To Preview Report...."), QStringLiteral("Preview Report"));
            return;
        }
        const settings::AppSettings& s = settings::appSettings();
        std::unique_ptr<report::Report> report = reportlib::gReports().make(QStringLiteral("rpt_SMSList"));
        report->setReportTitle(QStringLiteral("Students Meeting Send SMS Report"));
        report->setDataSource(rows);
        report->discardSavedData();
        // Parameters are set by position, so these numbers have to match the order in which
        // rpt_SMSList declares them.
        report->setParameter(1, s.gCompanyName);
        report->setParameter(2, caption);
        report->setParameter(3, s.gLetterHeadFooter);
        // Ownership passes to the viewer here, so report may not be used after this call.
        report::showInViewer(std::move(report), report::previewZoomForScreen(120));
    });
}

void frm_SMSComposer1::closeEvent(QCloseEvent* event)
{
    // Saving happens at each close, whether or not the message was sent. An emptied list is stored
    // as an empty string, so the next opening loads no recipients but still restores the message.
    QSettings store;
    store.setValue(kIds, collectIds().join(QLatin1Char(',')));
    store.setValue(kIdsSource, sourceCode(m_source));
    store.setValue(kLastSms, m_body->toPlainText());
    QWidget::closeEvent(event);
}

} // namespace orvex::sms
