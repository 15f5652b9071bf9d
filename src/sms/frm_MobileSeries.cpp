/*
 * Queues one message text to a run of generated numbers for every series of a chosen city and
 * network. The constructor builds the controls, and the choosers are filled from the database when
 * the screen is set up on showing. Both action buttons first pass checkChoices(). Showing the data
 * only fills the grid; inserting queries the series again, so it does not depend on what the grid
 * holds. Nothing is sent from here: the messages go to the queue through queueMessages().
 */
#include "frm_MobileSeries.h"

#include "QueueRun.h"
#include "SeriesQueries.h"
#include "SmsScreenParts.h"

#include "common/LookupLists.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/NumberFilter.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"
#include "settings/AppSettings.h"
#include "settings/MessageQueue.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::sms {

namespace {

db::RecordSet listOf(const QString& column, const QStringList& values)
{
    std::vector<QVariantList> rows;
    for (const QString& v : values)
        rows.push_back({v});
    return db::RecordSet::fromRows({column}, std::move(rows));
}

void fillChooser(ui::DataCombo* box, const QString& column, const QStringList& values)
{
    // With no values there is nothing to bind, so the rows are dropped and the text is emptied; an
    // earlier choice does not stay on display.
    if (values.isEmpty()) {
        box->clearRows();
        box->setEditText(QString());
        return;
    }
    // The one column serves as both the text shown and the bound value, so boundText() gives the
    // name that seriesRows() compares with the table.
    box->setRowSource(listOf(column, values), column, column);
}

} // namespace

frm_MobileSeries::frm_MobileSeries(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frm_MobileSeries"));
    setWindowTitle(QStringLiteral(" All Network Mobile Series Generator"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsLarge"));
    build();
}

void frm_MobileSeries::build()
{
    auto* heading = ui::screenHeading(this, QStringLiteral("All Network Mobile Series Generator"));
    QFrame* frame = ui::fieldsFrame(this);

    const auto chooser = [this](const char* name) {
        auto* box = new ui::DataCombo(this);
        box->setObjectName(QString::fromLatin1(name));
        // showFileName() writes to m_fileName, which is created further down. The choosers must
        // not be given rows or text before that; they are filled only when the screen is shown.
        connect(box, &QComboBox::currentTextChanged, this, &frm_MobileSeries::showFileName);
        return box;
    };
    m_city = chooser("dbc_City");
    m_network = chooser("dbc_Network");
    m_network->setLookupEnabled(true);
    connect(m_network, &ui::DataCombo::lookupRequested, this, [this] {
        ui::guarded([this] {
            const QVariant chosen = common::searchNetwork(m_connection);
            // A null result means no network was picked in the search, and the current choice
            // stays.
            if (!chosen.isNull())
                m_network->setBoundValue(chosen);
        });
    });
    // A chooser left without a choice keeps no stray text.
    for (ui::DataCombo* box : {m_city, m_network})
        box->emptyWhenLeftUnchosen();

    m_fileName = ui::namedLineEdit(this, QStringLiteral("txt_FileName"), 120);
    ui::selectAllOnFocus(m_fileName);
    m_range = ui::namedLineEdit(this, QStringLiteral("txt_Range"), 10);
    m_range->setText(QStringLiteral("10000"));
    ui::installNumberFilter(m_range, ui::NumberFilter::Strict);
    ui::selectAllOnFocus(m_range);

    auto* show = ui::namedButton(this, QStringLiteral("cmd_ShowReport"), QStringLiteral("Sho&w Data"));
    connect(show, &QPushButton::clicked, this, &frm_MobileSeries::showReport);
    auto* insert = ui::namedButton(this, QStringLiteral("Cmd_Export"), QStringLiteral("&Insert SMS Data"));
    connect(insert, &QPushButton::clicked, this, &frm_MobileSeries::insertSmsData);
    auto* close = ui::namedButton(this, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, close);

    m_body = new ui::MultiLineEdit(this);
    m_body->setObjectName(QStringLiteral("txt_Body"));
    // The box has the same length limit as one from messageBox(), but setEnterBreaksLine() is not
    // called for it.
    limitToMessage(m_body);

    const ui::ListPane pane = ui::listPane(this,
                                           {QStringLiteral("ID"), 0, 1, QStringLiteral("City"), 2375, 1,
                                            QStringLiteral("Network"), 1300, 4, QStringLiteral("Series Code"), 1650, 4},
                                           1.5);
    m_grid = pane.grid;

    QStatusBar* status = messagePanels(this, m_panels);

    auto* fields = new QGridLayout(frame);
    int row = 0;
    const auto labelled = [&](const char* name, const char* caption, QWidget* control) {
        fields->addWidget(ui::namedLabel(this, QString::fromLatin1(name), QString::fromLatin1(caption)), row, 0);
        fields->addWidget(control, row++, 1, 1, 2);
    };
    labelled("lbl_City", "City :", m_city);
    labelled("lbl_Network", "Network :", m_network);
    labelled("lbl_FileName", "File Name :", m_fileName);
    labelled("lbl_Range", "Series Range :", m_range);
    fields->addWidget(show, row, 0);
    fields->addWidget(insert, row, 1);
    // Only the last of the three buttons advances the row, so they stand side by side and the
    // message box goes below them.
    fields->addWidget(close, row++, 2);
    labelled("lbl_Body", "Message :", m_body);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(frame);
    // The list pane alone has a stretch factor, so it takes the extra height when the screen
    // grows.
    layout->addWidget(pane.frame, 1);
    layout->addWidget(status);

    ui::EnterMovesFocus::install(this);
}

QString frm_MobileSeries::panelText(int panel) const
{
    // Panels count from 1 here. QList::value() gives a null pointer for an index out of range, so
    // panel 0 or 6 returns an empty string instead of failing.
    return m_panels.value(panel - 1) ? m_panels.at(panel - 1)->text() : QString();
}

void frm_MobileSeries::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const auto setUp = [this] {
        ui::guarded([this] {
            populateCity();
            populateNetwork();
        });
        m_panels.at(0)->setText(QStringLiteral("Mobile Series Data Loading..."));
        return true;
    };
    // Each activation of its own sub-window starts at the city again; the
    // main window's activation after a box over another screen is not one.
    ui::activateFromFirstShow(this, m_shown, setUp, [this] {
        if (m_city->isEnabled())
            m_city->setFocus();
    });
}

void frm_MobileSeries::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The first panel keeps at least half the screen's width: 400 pixels on a screen 800 wide. The
    // index is valid because the constructor has already created the panels.
    m_panels.at(0)->setMinimumWidth(width() / 2);
}

void frm_MobileSeries::populateCity() { fillChooser(m_city, QStringLiteral("City"), seriesCities(m_connection)); }

void frm_MobileSeries::populateNetwork()
{
    fillChooser(m_network, QStringLiteral("Network"), seriesNetworks(m_connection));
}

void frm_MobileSeries::showFileName()
{
    // This runs at each text change in either chooser and replaces whatever was typed as file
    // name. The network comes first, then the city; with both empty a single blank remains.
    m_fileName->setText(m_network->currentText().trimmed() + QLatin1Char(' ') + m_city->currentText().trimmed());
}

bool frm_MobileSeries::checkChoices()
{
    // The city is checked first, so when both are missing only the city is reported and gets the
    // focus.
    if (!m_city->hasChoice()) {
        ui::messages().info(QStringLiteral("Please Select A Valid City To View its Series..."));
        m_city->setFocus();
        return false;
    }
    if (!m_network->hasChoice()) {
        ui::messages().info(QStringLiteral("Please Select A Valid Network To View its Series..."));
        m_network->setFocus();
        return false;
    }
    return true;
}

void frm_MobileSeries::showReport()
{
    if (!checkChoices())
        return;
    ui::guarded([this] { showSeries(); });
}

void frm_MobileSeries::showSeries()
{
    // One row is kept for the headings. The old series go before the query runs, so if it fails
    // the grid does not show rows of an earlier choice.
    m_grid->setRows(1);
    const QList<MobileSeriesRow> rows = seriesRows(m_connection, m_city->boundText(), m_network->boundText());
    for (const MobileSeriesRow& r : rows)
        m_grid->addRow({r.seriesCode, r.city, r.network, r.seriesCode});
    if (rows.isEmpty())
        return;
    // rows() includes the heading row. With 30 series it is 31, so the top row becomes 11 and the
    // view starts at the first of the last 20 series. Up to 20 series stay unscrolled.
    if (m_grid->rows() > 21)
        m_grid->setTopRow(m_grid->rows() - 20);
    m_panels.at(0)->setText(QStringLiteral("Total Records Found....") + QString::number(rows.size()));
}

void frm_MobileSeries::insertSmsData()
{
    if (!checkChoices())
        return;
    const qint64 count = rangeCount(m_range->text());
    // Empty text and a value below 1, such as "0.5", both arrive here as 0.
    if (count <= 0) {
        ui::messages().info(QStringLiteral("Series Range is missing...."));
        m_range->setFocus();
        return;
    }
    // Trimming serves only this test; the text queued keeps its outer blanks, because
    // checkedMessage() is called without its trimmed option.
    if (m_body->text().trimmed().isEmpty()) {
        ui::messages().info(QStringLiteral(" Please Enter The SMS Body "));
        m_body->setFocus();
        return;
    }
    const std::optional<QString> body = checkedMessage(m_body);
    // checkedMessage() has already told the user and set the focus, so there is nothing more to
    // report.
    if (!body)
        return;
    // The text to queue is already held in body, so rewriting the box does not affect it.
    showAsSent(m_body);
    QueueReport report;
    bool tooMany = false;
    // The whole screen is disabled during the run, so its buttons cannot start a second one.
    setEnabled(false);
    const bool done = ui::guarded([&] {
        const QList<MobileSeriesRow> rows = seriesRows(m_connection, m_city->boundText(), m_network->boundText());
        // The limit is divided by the number of series because multiplying could overflow, and the
        // empty test comes first to avoid dividing by zero. With 3 series the quotient is 333333:
        // that count gives 999999 numbers and passes, while 333334 is refused. The test stands
        // before seriesNumbers(), which would build the whole list in memory.
        if (!rows.isEmpty() && count > MaxNumbersPerRun / rows.size()) {
            // Only a flag is set here. The message follows once the screen is enabled again, since
            // a disabled range box could not take the focus.
            tooMany = true;
            return;
        }
        report = queueMessages(m_connection, settings::appSettings().gSimNo, seriesNumbers(rows, count), *body);
    });
    // This comes before the test of done, so the screen is usable again after a failed run too.
    setEnabled(true);
    if (!done)
        return;
    if (tooMany) {
        ui::messages().info(QStringLiteral("Series Range is too large: one run queues at most %1 numbers....")
                                .arg(MaxNumbersPerRun));
        m_range->setFocus();
        return;
    }
    // The line about skipped numbers is added only when there is text for it.
    const QString skipped = skippedText(report);
    ui::messages().info(QStringLiteral("Your data sms has been inserted in database\r\nNow Use Modem to Sent SMS...") +
                        (skipped.isEmpty() ? QString() : QStringLiteral("\r\n") + skipped));
}

} // namespace orvex::sms
