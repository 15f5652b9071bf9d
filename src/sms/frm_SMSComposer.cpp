/*
 * Runs the SMS composer window over a database connection and a modem gateway it owns. The first
 * showing fills the number lists and the port tree, and may open the first port by itself. Sending
 * goes straight to the gateway and is recorded when the result comes back, while a number series
 * and the student list go into the queue through the database. Choosing a folder node sets the
 * folder code, SIM and node that the listing methods share. Gateway signals feed the log, the
 * status panels and the port's ON/OFF caption.
 */
#include "frm_SMSComposer.h"

#include "FolderGrid.h"
#include "LogMarkers.h"
#include "ModemPane.h"
#include "OutboxSender.h"
#include "QueueRun.h"
#include "SmsGateway.h"
#include "SmsScreenParts.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/modem/AtJobs.h"
#include "platform/modem/GsmText.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenOpener.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/MessageQueue.h"
#include "settings/RightsCheck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvex::sms {

namespace {

// Holds the timings that setModemTimings stores, shared by all composers in the process. While it
// is empty, the constructor falls back to the standard timings.
std::optional<modem::ModemTimings>& timingsOverride()
{
    static std::optional<modem::ModemTimings> timings;
    return timings;
}

constexpr int kDefaultFolderLimit = 5000;

// Prefix of the two stored check box choices, DSM for direct send and DSG for the grid. Both are
// written as 1 or 0 on a click and read back on the first showing, where a missing value counts as
// off.
const QString kSettingsGroup = QStringLiteral("SC/");
// nodeChosen tells a folder node from a port or the root by these caption starts. They are
// compared as prefixes because listFolder appends a count to the caption, so any change to the
// folder names must keep them matching.
const QString kFolderPrefixes[] = {QStringLiteral("In B"), QStringLiteral("Out "), QStringLiteral("Sent"),
                                   QStringLiteral("Fail")};

QString leadingNumberText(const QString& text)
{
    int end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.')))
        ++end;
    return t.left(end);
}

constexpr int kMessageLines = 7;

// The array is indexed by the Folder value, so its order must stay that of the enum: inbox,
// outbox, sent, failed. A setting of zero or less means no usable limit and gives 5000.
int folderLimit(Folder folder)
{
    const settings::AppSettings& s = settings::appSettings();
    const int limits[] = {s.gInBoxLimit, s.gOutBoxLimit, s.gSentLimit, s.gFailedLimit};
    const int limit = limits[int(folder)];
    return limit > 0 ? limit : kDefaultFolderLimit;
}

} // namespace

// Takes effect for composers constructed afterwards: the constructor reads the value once, when it
// creates its gateway.
void frm_SMSComposer::setModemTimings(const std::optional<modem::ModemTimings>& timings) { timingsOverride() = timings; }

// The gateway has to exist before build(), which already connects the From box to it. The
// gateway's own signals are connected after build(), because some of them need the log pane that
// build() creates.
frm_SMSComposer::frm_SMSComposer(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection),
      m_gateway(std::make_unique<SmsGateway>(connection, timingsOverride().value_or(modem::ModemTimings::standard())))
{
    setObjectName(QStringLiteral("frm_SMSComposer"));
    setWindowTitle(QStringLiteral(" SMS Composer"));
    ui::setBackgroundPicture(this, QStringLiteral("reportGraphics"));
    build();

    connect(m_gateway.get(), &SmsGateway::logText, this, &frm_SMSComposer::appendLog);
    connect(m_gateway.get(), &SmsGateway::logCleared, m_log, &QPlainTextEdit::clear);
    connect(m_gateway.get(), &SmsGateway::outboxProgress, this, [this](const QString& text) { setPanel(1, text); });
    connect(m_gateway.get(), &SmsGateway::linkLost, this, &frm_SMSComposer::linkLost);
    connect(m_gateway.get(), &SmsGateway::failure, this, &frm_SMSComposer::showError);
    connect(m_gateway.get(), &SmsGateway::modemAnsweringChanged, this, [this](bool answering) {
        m_modemState->setText(answering ? QString() : modemNotAnsweringStatus());
    });
}

// Stops the gateway while the window's members are still alive, so that a signal raised during the
// stop still finds them. After a normal close this is a second stop, since closeEvent has made one
// already.
frm_SMSComposer::~frm_SMSComposer() { m_gateway->stop(); }

// Creates the controls first and lays them out at the end. Nothing is read from the database here;
// that waits for the first showing.
void frm_SMSComposer::build()
{
    QMenuBar* menus = generalMenuBar(this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TV"));
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(QStringLiteral("Modem Ports"));
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { nodeChosen(node); });

    m_portNo = ui::namedLineEdit(this, QStringLiteral("txt_PortNo"), 100);
    // A starting value that loadPortsTree overwrites with the first port's ComNo; it stays when
    // the Ports table is empty.
    m_portNo->setText(QStringLiteral("3"));
    m_connect = ui::namedButton(this, QStringLiteral("Cmd_Connect"), QStringLiteral("Connect"));
    connect(m_connect, &QPushButton::clicked, this, &frm_SMSComposer::connectPort);

    m_log = new ModemPane(this);

    // Makes an editable number box. setEditable must come before the length limit, because a combo
    // box has no line edit until it is editable. NoInsert keeps typed numbers out of the list.
    const auto chooser = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(settings::MessageNumberLength);
        return box;
    };
    m_from = chooser("dbc_From");
    m_to = chooser("dbc_To");
    // Passes on typed text as well as chosen entries, so the gateway follows the From box without
    // waiting for the next connect.
    connect(m_from, &QComboBox::currentTextChanged, m_gateway.get(), &SmsGateway::setFromNumber);

    m_body = messageBox(this);
    // The composer keeps its lines when a folder's list opens below it.
    m_body->setVisibleLines(kMessageLines);
    // The panels do not exist yet at this point. The lambda captures the window, not the list, and
    // so reads m_panels as it is when the text changes.
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] { showCounter(m_panels, m_body->toPlainText()); });

    m_send = ui::namedButton(this, QStringLiteral("cmd_Send"), QStringLiteral("&Send SMS"));
    connect(m_send, &QPushButton::clicked, this, &frm_SMSComposer::sendNow);
    m_directSend = new QCheckBox(QStringLiteral("Direct Send SMS"), this);
    m_directSend->setObjectName(QStringLiteral("Chk_DirectSend"));
    // Uses clicked, which setChecked does not emit, so restoring the stored choice in showEvent
    // does not write it back to the settings.
    connect(m_directSend, &QCheckBox::clicked, this,
            [](bool on) { QSettings().setValue(kSettingsGroup + QStringLiteral("DSM"), on ? 1 : 0); });
    m_range = ui::namedLineEdit(this, QStringLiteral("txt_Range"), 10);
    m_range->setAccessibleName(QStringLiteral("Range"));
    ui::installNumberFilter(m_range, ui::NumberFilter::Strict);
    ui::selectAllOnFocus(m_range);
    auto* insert = ui::namedButton(this, QStringLiteral("Cmd_InsertSMS"), QStringLiteral("&Insert SMS"));
    connect(insert, &QPushButton::clicked, this, &frm_SMSComposer::insertSms);
    auto* toAll = ui::namedButton(this, QStringLiteral("Command1"), QStringLiteral("SEND SMS &TO ALL STUDENTS"));
    connect(toAll, &QPushButton::clicked, this, &frm_SMSComposer::sendToAllStudents);
    auto* close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, close);
    auto* deleteAll = ui::namedButton(this, QStringLiteral("Cmd_Delete"), QStringLiteral("Delete All SMS Data"));
    connect(deleteAll, &QPushButton::clicked, this, &frm_SMSComposer::deleteAll);
    auto* resend = ui::namedButton(this, QStringLiteral("Cmd_ResendFailed"), QStringLiteral("Resend Failed SMS"));
    connect(resend, &QPushButton::clicked, this, &frm_SMSComposer::resendFailed);
    m_displayGrid = new QCheckBox(QStringLiteral("Display Data in Grid"), this);
    m_displayGrid->setObjectName(QStringLiteral("Chk_DisplayGrid"));
    // The choice holds from the next listing on: ticking it lists nothing.
    connect(m_displayGrid, &QCheckBox::clicked, this, [](bool on) {
        QSettings().setValue(kSettingsGroup + QStringLiteral("DSG"), on ? 1 : 0);
    });

    const ui::ListPane pane = ui::listPane(this,
                                           {QStringLiteral("S.No"), 600, 4, QStringLiteral("To No"), 1400, 4,
                                            QStringLiteral("Date & Time"), 2000, 4, QStringLiteral("SMS Text"), 4800, 1},
                                           1.4);
    m_grid = pane.grid;
    m_grid->setAccessibleName(QStringLiteral("Folder Messages"));
    m_gridFrame = pane.frame;
    m_grid->setWordWrap(true);
    setUpFolderGrid(*m_grid);
    // Stays hidden until listFolder shows it for a chosen folder; nodeChosen hides it again when
    // another kind of node is chosen.
    pane.frame->hide();

    QStatusBar* status = messagePanels(this, m_panels);
    // Says so as long as the modem does not answer; the pane's marker goes
    // with the next clearing of the pane.
    m_modemState = new QLabel(status);
    m_modemState->setObjectName(QStringLiteral("stb_Message_Modem"));
    // It gives up room before the screen would grow for it.
    m_modemState->setMinimumWidth(1);
    status->addPermanentWidget(m_modemState);

    auto* fields = new QGridLayout;
    int row = 0;
    // Captures row by reference: each call fills one grid row and moves on to the next, so the
    // order of the calls is the order on the screen.
    const auto labelled = [&](const QString& name, const QString& caption, QWidget* control) {
        fields->addWidget(ui::namedLabel(this, name, caption), row, 0);
        fields->addWidget(control, row++, 1, 1, 3);
    };
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(ui::namedLabel(this, QStringLiteral("lbl_PortNo"), QStringLiteral("Port #")));
    portRow->addWidget(m_portNo);
    portRow->addWidget(m_connect);
    fields->addLayout(portRow, row++, 0, 1, 4);
    fields->addWidget(m_log, row++, 0, 1, 4);
    labelled(QStringLiteral("lbl_From"), QStringLiteral("From :"), m_from);
    labelled(QStringLiteral("lbl_To"), QStringLiteral("To :"), m_to);
    labelled(QStringLiteral("lbl_Body"), QStringLiteral("Message :"), m_body);
    // Controls that share a grid row use the same row value, and the last of them advances it. A
    // control added to the row belongs before that last call.
    fields->addWidget(m_send, row, 0);
    fields->addWidget(m_directSend, row, 1);
    fields->addWidget(m_range, row, 2);
    fields->addWidget(insert, row++, 3);
    fields->addWidget(toAll, row, 0, 1, 2);
    fields->addWidget(resend, row, 2);
    fields->addWidget(deleteAll, row++, 3);

    // The tree needs fewer lines than the composer beside it: the folder
    // list's switch and Close sit under it, so that the folder list below
    // finds room in a window that is not maximised.
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(m_tree, 1);
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addWidget(m_displayGrid);
    treeButtons->addStretch(1);
    treeButtons->addWidget(close);
    treeColumn->addLayout(treeButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(treeColumn, 1);
    top->addLayout(fields, 2);
    // Tab goes along the buttons' row, then to the switch and Close under
    // the tree, then to the folder list.
    ui::setTabChain({toAll, resend, deleteAll, m_displayGrid, close, m_grid});
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(top, 2);
    layout->addWidget(pane.frame, 2);
    layout->addWidget(status);
}

// Panels are numbered from 1 while the list starts at 0. QList::value gives a null pointer outside
// the list, so an unknown panel, such as 0, yields an empty text.
QString frm_SMSComposer::panelText(int panel) const { return m_panels.value(panel - 1) ? m_panels.at(panel - 1)->text() : QString(); }

// Counts panels from 1 like panelText and ignores a number that has no panel. Panel 1 shows
// activity and folder totals, 2 to 4 the message counter, and 5 the state of an immediate send.
void frm_SMSComposer::setPanel(int panel, const QString& text)
{
    if (QLabel* label = m_panels.value(panel - 1))
        label->setText(text);
}

// Loads the data on the first showing only. The flag is set before the work starts, so a database
// error is reported once and the loading is not repeated when the window is shown again.
void frm_SMSComposer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    try {
        const QSettings store;
        m_directSend->setChecked(store.value(kSettingsGroup + QStringLiteral("DSM")).toString() == QLatin1String("1"));
        m_displayGrid->setChecked(store.value(kSettingsGroup + QStringLiteral("DSG")).toString() == QLatin1String("1"));
        resetComposer();
        setPanel(1, QString());
        setPanel(5, QString());
        // Must run before loadPortsTree, which puts the first port's SIM into the From box;
        // filling the lists afterwards would replace it with the first list entry. The auto start
        // also needs the From number in place.
        fillNumberLists();
        loadPortsTree();
    } catch (const db::DbError& e) {
        showError(e.message());
    }
}

// The tree is set back to OFF here because the window object may outlive its closing. Showing the
// same object again neither reloads the tree nor reconnects, since m_activated stays set.
void frm_SMSComposer::closeEvent(QCloseEvent* event)
{
    m_gateway->stop();
    setPortNodeOn(false);
    QWidget::closeEvent(event);
}

void frm_SMSComposer::resetComposer()
{
    // The reset writes its own counter and leaves the activity panel.
    const QSignalBlocker quiet(m_body);
    m_body->clear();
    setPanel(2, QStringLiteral(" Character: 0"));
    setPanel(3, QStringLiteral(" SMS: 1 "));
    setPanel(4, QStringLiteral(" Characters Left: 160 "));
}

// Replaces the entries of both boxes and selects the first one, or none when the query finds no
// numbers. Changes to the From box also reach the gateway through its signal.
void frm_SMSComposer::fillNumberLists()
{
    const auto fill = [](QComboBox* box, const QStringList& numbers) {
        box->clear();
        box->addItems(numbers);
        box->setCurrentIndex(numbers.isEmpty() ? -1 : 0);
    };
    fill(m_from, fromNumbers(m_connection));
    fill(m_to, toNumbers(m_connection));
}

// Rebuilds the tree from the Ports table. Only the port with the lowest PortID gets folders,
// supplies the SIM and port number, and can start by itself; further ports appear as plain OFF
// nodes.
void frm_SMSComposer::loadPortsTree()
{
    m_tree->clear();
    // clear() has deleted the nodes, so both pointers would dangle. With them null, setPortNodeOn
    // and listFolder return without touching the tree.
    m_portNode = nullptr;
    m_folderNode = nullptr;
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("MODEM PORTS")});
    root->setData(0, Qt::UserRole, QStringLiteral("OnPorts"));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    root->setForeground(0, Qt::red);
    const db::RecordSet ports = m_connection.query(QStringLiteral(
        "SELECT PortID, PortName, SimNo, ComNo, AutoStartonStartup FROM Ports ORDER BY PortID"));
    bool autoStart = false;
    for (int r = 0; r < ports.recordCount(); ++r) {
        const QString sim = ports.value(r, 2).toString();
        auto* node = new QTreeWidgetItem(root, {sim + QStringLiteral(" (OFF)")});
        node->setData(0, Qt::UserRole, QStringLiteral("00:") + sim);
        node->setFont(0, bold);
        if (r > 0)
            continue;
        m_portNode = node;
        m_portSim = sim;
        // The current settings are copied, changed and set as a whole, which keeps the other
        // fields. The SIM stored here is the one that queued messages are later filed under.
        settings::AppSettings copy = settings::appSettings();
        copy.gSimNo = sim;
        settings::setAppSettings(copy);
        m_comNo = ports.value(r, 3).toString();
        m_portNo->setText(m_comNo);
        m_from->setEditText(sim);
        autoStart = ports.value(r, 4).toInt() == 1;
        for (int f = 0; f < 4; ++f) {
            auto* folder = new QTreeWidgetItem(node, {folderName(Folder(f))});
            // Builds a key of a two-character code, a colon and the SIM, so the first folder gets
            // "11:" and the fourth "14:". nodeChosen takes the key apart by these positions, so
            // the code must stay two characters long.
            folder->setData(0, Qt::UserRole, QStringLiteral("1%1:").arg(f + 1) + sim);
        }
    }
    m_tree->expandAll();
    // Set explicitly because the From box sends no signal when its text did not change, and
    // because the table may hold no port at all.
    m_gateway->setFromNumber(m_from->currentText());
    m_gateway->setSimNumber(settings::appSettings().gSimNo);
    // Comes last, as connectPort needs the port number read above and marks the node created
    // above.
    if (autoStart)
        connectPort();
}

// Builds the caption anew from the stored SIM, so repeated changes never pile up suffixes. An
// empty brush gives the node its default colour back. There is no node when the Ports table is
// empty.
void frm_SMSComposer::setPortNodeOn(bool on)
{
    if (!m_portNode)
        return;
    m_portNode->setText(0, m_portSim + (on ? QStringLiteral(" (ON)") : QStringLiteral(" (OFF)")));
    m_portNode->setForeground(0, on ? QBrush(Qt::blue) : QBrush());
}

// Serves both the Connect button and the auto start; with a port already open it does nothing. A
// failure goes to the log pane rather than a message box, and the node stays OFF.
void frm_SMSComposer::connectPort()
{
    if (m_gateway->isOpen())
        return;
    // The ComNo from the table takes precedence, and the port field counts only when ComNo is
    // blank. sendNow makes the same choice for its message, so the two must change together.
    const QString port = m_comNo.trimmed().isEmpty() ? m_portNo->text().trimmed() : m_comNo.trimmed();
    m_gateway->setFromNumber(m_from->currentText());
    m_gateway->setSimNumber(settings::appSettings().gSimNo);
    // The gateway returns a failure text, or an empty optional when the port was opened.
    if (const std::optional<QString> failure = m_gateway->connectPort(port)) {
        appendLog(QStringLiteral("Port %1 cannot be opened: %2\r\n").arg(port, *failure));
        return;
    }
    setPortNodeOn(true);
}

// Reached by the gateway's signal, not by a user action. It corrects the tree first and then tells
// the user.
void frm_SMSComposer::linkLost()
{
    setPortNodeOn(false);
    ui::messages().critical(QStringLiteral("1st Port Modem is Powered Off... \r\n OR \r\n1st Port Modem Not Connected "
                                           "Properly..."));
}

void frm_SMSComposer::showError(const QString& text) { ui::messages().critical(text, QStringLiteral("Error occured")); }

void frm_SMSComposer::appendLog(const QString& text) { m_log->append(text); }

// Checks To, From and the body in that order, stops at the first blank one and puts the focus
// there. Text of spaces alone counts as blank. It does not test whether To is a number; sendNow
// does that itself.
bool frm_SMSComposer::validateMessage()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        ui::messages().info(text);
        focus->setFocus();
        return false;
    };
    if (m_to->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Body To Number "), m_to);
    if (m_from->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The Body From Number "), m_from);
    if (m_body->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral(" Please Enter The SMS Body "), m_body);
    return true;
}

// Starts one immediate send and returns; sendDone finishes the work when the gateway reports a
// result. The port must be open, whereas insertSms and sendToAllStudents need no open port,
// because they only write to the queue.
void frm_SMSComposer::sendNow()
{
    if (!m_gateway->isOpen()) {
        const QString port = m_comNo.trimmed().isEmpty() ? m_portNo->text().trimmed() : m_comNo.trimmed();
        ui::messages().info(QStringLiteral("Modem Port %1 is not Opened... Plz check ur device...").arg(port));
        return;
    }
    if (!validateMessage())
        return;
    // The cleaned form serves the check alone; the gateway and the record receive the number as it
    // stands in the box.
    if (!modem::isDialNumber(modem::cleanDialNumber(m_to->currentText()))) {
        ui::messages().info(QStringLiteral(" Please Enter A Valid To Number "));
        m_to->setFocus();
        return;
    }
    const std::optional<QString> body = checkedMessage(m_body, true);
    if (!body)
        return;
    showAsSent(m_body);
    setPanel(5, QStringLiteral(" please wait while sending sms..........."));
    // Keeps a second send from starting while this one is under way. sendDone enables the button
    // again whatever the outcome.
    m_send->setEnabled(false);
    // The numbers and the text are copied because the fields stay editable during the exchange,
    // and the record must hold what was handed to the modem, not what the boxes show later.
    const QString from = m_from->currentText();
    const QString to = m_to->currentText();
    m_gateway->sendNow(to, *body, [this, from, to, text = *body](const modem::SendResult& result) {
        sendDone(from, to, text, result);
    });
}

// Frees the button, reports the outcome and starts the outbox whether the send worked or not.
// Recording comes last, so a database error cannot hold up the outbox.
void frm_SMSComposer::sendDone(const QString& from, const QString& to, const QString& body,
                               const modem::SendResult& result)
{
    using modem::SendResult;
    m_send->setEnabled(true);
    const bool sent = result.outcome == SendResult::Sent;
    setPanel(5, sent ? QStringLiteral(" sms has been sent successfully...........")
                     : QStringLiteral(" sms sending failed..........."));
    m_gateway->startOutbox();
    // With direct send ticked nothing is recorded, and the text stays in the composer because the
    // reset below is skipped too.
    if (m_directSend->isChecked())
        return;
    // A message whose text went out without an answer may have been sent:
    // it is recorded failed, never queued to go again; so is a text the
    // modem cancelled, which would be cancelled again.
    ImmediateState state = ImmediateState::Queued;
    if (sent)
        state = ImmediateState::Sent;
    else if (result.outcome == SendResult::Unknown || result.outcome == SendResult::Cancelled)
        state = ImmediateState::Failed;
    try {
        recordImmediate(m_connection, from, to, body, state);
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    // Reached only once the message is recorded; after a database error the text stays so that it
    // is not lost.
    resetComposer();
}

// Queues the message for a series of numbers that starts from the To text. The body is checked
// after the range, and nothing is written until all checks have passed.
void frm_SMSComposer::insertSms()
{
    if (!validateMessage())
        return;
    // A fraction is cut off, so "12.9" gives 12, while "0.5" and an empty field give 0 and are
    // refused below.
    const int range = int(leadingNumberText(m_range->text()).toDouble());
    if (range <= 0) {
        ui::messages().info(QStringLiteral("Series Range is missing...."));
        m_range->setFocus();
        return;
    }
    const std::optional<QString> body = checkedMessage(m_body);
    if (!body)
        return;
    showAsSent(m_body);
    QueueReport report;
    try {
        report = queueMessages(m_connection, settings::appSettings().gSimNo, numberSeries(m_to->currentText(), range),
                               *body);
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    const QString skipped = skippedText(report);
    // The second line appears only when skippedText has something to say about the report.
    ui::messages().info(QStringLiteral("Your SMS data has been saved in databae...") +
                        (skipped.isEmpty() ? QString() : QStringLiteral("\r\n") + skipped));
    showFolder();
}

// Queues the message for numbers read from StudentsInfo instead of a series. The body is checked
// before the question, so the user is not asked to confirm a text that would then be refused.
void frm_SMSComposer::sendToAllStudents()
{
    if (!validateMessage())
        return;
    const std::optional<QString> body = checkedMessage(m_body);
    if (!body)
        return;
    if (!ui::messages().question(QStringLiteral("Are you sure want to send this sms to all students"), QString(), ui::DefaultButton::Yes))
        return;
    showAsSent(m_body);
    QueueReport report;
    try {
        // Only numbers of exactly 11 characters, not counting trailing spaces, are taken; a
        // 10-character CellNo is left out of the mailing.
        const db::RecordSet rows =
            m_connection.query(QStringLiteral("SELECT CellNo FROM StudentsInfo WHERE LENGTH(RTRIM(CellNo)) = 11"));
        QStringList numbers;
        for (int r = 0; r < rows.recordCount(); ++r)
            numbers << rows.value(r, 0).toString();
        report = queueMessages(m_connection, settings::appSettings().gSimNo, numbers, *body);
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    const QString skipped = skippedText(report);
    ui::messages().info(QStringLiteral("Your SMS data has been saved in databae...") +
                        (skipped.isEmpty() ? QString() : QStringLiteral("\r\n") + skipped));
}

void frm_SMSComposer::resendFailed()
{
    if (!ui::messages().question(QStringLiteral("Are you sure want to resend failed sms "), QString(), ui::DefaultButton::Yes))
        return;
    try {
        // The sms:: prefix is needed: inside the class the plain name finds this member function,
        // which takes no arguments, and hides the one in the namespace.
        sms::resendFailed(m_connection, QDateTime::currentDateTime());
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    showFolder();
    ui::messages().info(QStringLiteral("Your Failed SMS status has been changed in Database..."));
}

// The user's delete right is checked before the question, so someone without it is never asked to
// confirm. The open folder is listed again afterwards to show the emptied store.
void frm_SMSComposer::deleteAll()
{
    if (!settings::checkRight(m_connection, QStringLiteral("mnuSmsSender"), ui::RightsAction::Delete))
        return;
    if (!ui::messages().question(QStringLiteral("Are you sure want to delete all sms data..."), QString(), ui::DefaultButton::Yes))
        return;
    try {
        deleteAllMessages(m_connection);
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    showFolder();
    ui::messages().info(QStringLiteral("All SMS Data has been deleted..."));
}

// Keeps the shared folder state in step with the tree's current node. The node is null when the
// tree has no current item; the empty text then matches no prefix, so the branch below returns
// before the node is used.
void frm_SMSComposer::nodeChosen(QTreeWidgetItem* node)
{
    const QString text = node ? node->text(0) : QString();
    const bool folder = std::any_of(std::begin(kFolderPrefixes), std::end(kFolderPrefixes),
                                    [&text](const QString& p) { return text.startsWith(p); });
    if (!folder) {
        m_folderCode.clear();
        m_folderSim.clear();
        m_folderNode = nullptr;
        m_gridFrame->hide();
        return;
    }
    const QString key = node->data(0, Qt::UserRole).toString();
    // Splits the key made by loadPortsTree: "12:0300" gives the code "12" and the SIM "0300", with
    // the colon at position 2 dropped.
    m_folderCode = key.left(2);
    m_folderSim = key.mid(3);
    m_folderNode = node;
    // A SIM text that does not begin with a number above zero opens no list here, for example when
    // the port has no SimNo.
    if (leadingNumberText(m_folderSim).toDouble() > 0)
        showFolder();
}

// Refreshes the chosen folder, and returns at once when the code stands for none. Callers can
// therefore use it after any change to the messages without asking whether a folder is open.
void frm_SMSComposer::showFolder()
{
    const std::optional<Folder> folder = folderOfCode(m_folderCode);
    if (!folder)
        return;
    if (*folder == Folder::InBox) {
        // The inbox is read from the modem first and listed when that ends. By then the window may
        // be gone, which the QPointer detects, or another folder may be chosen, which the test for
        // code "11" detects; either way the late result lists nothing.
        QPointer<frm_SMSComposer> self(this);
        m_gateway->readInboxThen([self] {
            if (self && self->m_folderCode == QLatin1String("11"))
                self->listFolder();
        });
        return;
    }
    listFolder();
}

// Shows the folder from the database and puts its count into the tree. It needs both the code and
// the node, as the caption is written at the end.
void frm_SMSComposer::listFolder()
{
    const std::optional<Folder> folder = folderOfCode(m_folderCode);
    if (!folder || !m_folderNode)
        return;
    // Drops the lines of the folder shown before, which would otherwise remain when only a count
    // is fetched or the query fails.
    m_grid->setRows(1);
    m_gridFrame->show();
    const QDate today = QDate::currentDate();
    qint64 count = 0;
    try {
        if (m_displayGrid->isChecked()) {
            // Here the count is the number of lines fetched under the folder's limit. The branch
            // without the grid asks for the count alone and passes no limit, so the two captions
            // can differ for a large folder.
            const QList<FolderLine> lines = folderLines(m_connection, *folder, m_folderSim, today, folderLimit(*folder));
            fillFolderGrid(*m_grid, lines);
            count = lines.size();
        } else {
            count = folderCount(m_connection, *folder, m_folderSim, today);
        }
    } catch (const db::DbError& e) {
        showError(e.message());
        return;
    }
    // The window opened at the composer's size grows to hold the list too,
    // as far as the work area lets it; in a smaller area the screen
    // scrolls, as any screen larger than the area does.
    ui::growWindowToLayout(this);
    const QString name = folderName(*folder);
    // Starts again from the plain folder name, so an old count is replaced rather than extended:
    // 12 messages give the name followed by "(12)", and none gives the name alone.
    m_folderNode->setText(0, count > 0 ? QStringLiteral("%1 (%2)").arg(name).arg(count) : name);
    setPanel(1, QString());
    // The total is shown only for a folder of the SIM in the current settings; for any other SIM
    // the activity panel stays empty.
    if (m_folderSim == settings::appSettings().gSimNo)
        setPanel(1, QStringLiteral("Total SMS in ===> ") + m_folderNode->text(0));
}

} // namespace orvex::sms
