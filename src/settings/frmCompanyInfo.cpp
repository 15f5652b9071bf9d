/*
 * Shows and edits the single company record with its texts and two pictures. The constructor only
 * builds the controls; the first showEvent reads the record into m_stored, and showRecord decides
 * from it whether the screen starts in entry or in viewing. Edit opens the fields, Save checks,
 * writes, reads back and returns to viewing. Pictures picked by browse wait in m_chosenLogo and
 * m_chosenHeader until a save succeeds.
 */
#include "frmCompanyInfo.h"

#include "AppSettings.h"
#include "RightsCheck.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MultiLineEdit.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenParts.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::settings {

namespace {

const QString kMenuKey = QStringLiteral("mnuCompanyInfo");
const QString kPictureTitle = QStringLiteral("Open Image File....");
// This only narrows what the chooser lists; browse judges the content of the file itself.
const QString kPictureFilter = QStringLiteral("Image Files (*.jpg)");

QLabel* pictureBox(QWidget* parent, const char* name)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameShape(QFrame::StyledPanel);
    box->setAlignment(Qt::AlignCenter);
    // showPicture scales to this minimum size, so changing it changes the size of the pictures
    // too.
    box->setMinimumSize(160, 100);
    return box;
}

// A box of several lines, `lines` of them in sight.
ui::MultiLineEdit* multiLineBox(QWidget* parent, const char* name, int maxLength, int lines)
{
    auto* box = new ui::MultiLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setVisibleLines(lines);
    return box;
}

} // namespace

frmCompanyInfo::frmCompanyInfo(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmCompanyInfo"));
    setWindowTitle(QStringLiteral(" Company Profiles / Company Information "));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));

    auto* heading = new QLabel(QStringLiteral("COMPANY PROFILES "), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(15);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* fields = new QFrame(this);
    fields->setObjectName(QStringLiteral("Frame1"));
    fields->setFrameShape(QFrame::StyledPanel);
    m_companyName = multiLineBox(fields, "txt_CompanyName", 100, 2);
    m_contactPerson = ui::namedLineEdit(fields, "txt_ContactPerson", 50);
    m_reportFooter = multiLineBox(fields, "txt_ReportFooter", 150, 3);
    m_stnNo = ui::namedLineEdit(fields, "txt_STNNo", 20);
    m_ntnNo = ui::namedLineEdit(fields, "txt_NTNNo", 20);
    auto* grid = new QGridLayout(fields);
    // The buddy link lets a caption's access key reach its box: Alt+A in "Cont&act Person" moves
    // to the contact person.
    const auto addRow = [&](int row, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, fields);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    addRow(0, QStringLiteral("Company Name :"), m_companyName);
    addRow(1, QStringLiteral("Cont&act Person :"), m_contactPerson);
    addRow(2, QStringLiteral("Report Footer :"), m_reportFooter);
    addRow(3, QStringLiteral("S.T.N No. :"), m_stnNo);
    addRow(4, QStringLiteral("N.T.N No. :"), m_ntnNo);

    auto* pictures = new QFrame(this);
    pictures->setObjectName(QStringLiteral("Frame2"));
    m_logo = pictureBox(pictures, "Pic_Logo");
    m_header = pictureBox(pictures, "Pic_Header");
    m_browseLogo = ui::namedButton(pictures, "cmd_BrowseLogo", QStringLiteral("L  O   G   O   "));
    m_browseHeader =
        ui::namedButton(pictures, "cmd_BrowseHeader", QStringLiteral("H     E      A      D      E       R           "));
    auto* pictureLayout = new QGridLayout(pictures);
    pictureLayout->addWidget(m_logo, 0, 0);
    pictureLayout->addWidget(m_browseLogo, 1, 0);
    pictureLayout->addWidget(m_header, 0, 1);
    pictureLayout->addWidget(m_browseHeader, 1, 1);

    auto* commands = new QFrame(this);
    commands->setObjectName(QStringLiteral("fm_Control"));
    m_save = ui::namedButton(commands, "cmd_New", QStringLiteral("&Save"));
    m_edit = ui::namedButton(commands, "cmd_Edit", QStringLiteral("&Edit"));
    m_close = ui::namedButton(commands, "cmd_Close", QStringLiteral("&Close"));
    auto* commandLayout = new QHBoxLayout(commands);
    commandLayout->addStretch(1);
    commandLayout->addWidget(m_save);
    commandLayout->addWidget(m_edit);
    commandLayout->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(fields);
    // The pictures row alone has a stretch factor, so extra height goes there and not to the
    // fields or buttons.
    layout->addWidget(pictures, 1);
    layout->addWidget(commands);

    // Enter goes from the name to the footer, then the contact person and on.
    QWidget::setTabOrder(m_companyName, m_reportFooter);
    // Each call puts its second widget after its first, so the pairs must be set from the front of
    // the chain to the back.
    QWidget::setTabOrder(m_reportFooter, m_contactPerson);
    QWidget::setTabOrder(m_contactPerson, m_stnNo);
    QWidget::setTabOrder(m_stnNo, m_ntnNo);
    QWidget::setTabOrder(m_ntnNo, m_browseLogo);
    QWidget::setTabOrder(m_browseLogo, m_browseHeader);
    QWidget::setTabOrder(m_browseHeader, m_save);
    QWidget::setTabOrder(m_save, m_edit);
    QWidget::setTabOrder(m_edit, m_close);
    ui::EnterMovesFocus::install(this);
    for (QWidget* box : std::initializer_list<QWidget*>{m_companyName, m_contactPerson, m_reportFooter})
        ui::selectAllOnFocus(box);

    connect(m_save, &QPushButton::clicked, this, [this] { onSave(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { onEdit(); });
    connect(m_close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, m_close);
    connect(m_browseLogo, &QPushButton::clicked, this, [this] { browse(Picture::Logo); });
    connect(m_browseHeader, &QPushButton::clicked, this, [this] { browse(Picture::Header); });

    // Nothing can be typed until the record has been read. If that read fails, the fields simply
    // stay disabled.
    setFieldsState(false);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(7500));
}

void frmCompanyInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event also comes when a hidden or minimised window returns; reading again then would
    // overwrite unsaved entries.
    if (m_loaded)
        return;
    // Set before the read, so a failed read is reported once and not repeated at the next showing.
    m_loaded = true;
    ui::centerForm(this);
    // Both calls share one guard: when the read throws, showRecord is skipped and does not mistake
    // the failure for an empty table.
    ui::guarded([this] {
        openCompanyRecord();
        showRecord();
    });
}

void frmCompanyInfo::openCompanyRecord() { m_stored = readCompanyRecord(m_connection); }

// Fills the controls from m_stored and sets the buttons to match. Without a record the screen goes
// straight to entry, with Save enabled and Edit disabled, because there is nothing to view.
void frmCompanyInfo::showRecord()
{
    if (!m_stored) {
        m_state = State::EmptyTable;
        m_companyName->clear();
        m_contactPerson->clear();
        m_reportFooter->clear();
        m_stnNo->clear();
        m_ntnNo->clear();
        // Pictures already chosen but not saved are still shown; with none chosen, the empty bytes
        // clear the box.
        showPicture(m_logo, m_chosenLogo.value_or(QByteArray()));
        showPicture(m_header, m_chosenHeader.value_or(QByteArray()));
        m_save->setText(QStringLiteral("&Save"));
        m_save->setEnabled(true);
        m_edit->setEnabled(false);
        setFieldsState(true);
        return;
    }
    m_state = State::Viewing;
    m_companyName->setText(m_stored->companyName);
    m_contactPerson->setText(m_stored->contactName);
    m_reportFooter->setText(m_stored->letterHeadFooter);
    m_stnNo->setText(m_stored->stnNo);
    m_ntnNo->setText(m_stored->ntnNo);
    showPicture(m_logo, m_stored->logo);
    showPicture(m_header, m_stored->header);
    // The fields are not disabled in this branch. It relies on the constructor or onSave having
    // called setFieldsState(false) beforehand.
    m_save->setEnabled(false);
    m_edit->setEnabled(true);
}

void frmCompanyInfo::setFieldsState(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_companyName, m_contactPerson, m_reportFooter, m_stnNo,
                                                      m_ntnNo, m_logo, m_header, m_browseLogo, m_browseHeader})
        w->setEnabled(enabled);
}

bool frmCompanyInfo::validateRecord()
{
    // Only the name and the footer are filled in. A rule in checkCompany about another field would
    // see it empty unless it is copied here as well.
    CompanyRecord record;
    record.companyName = m_companyName->text();
    record.letterHeadFooter = m_reportFooter->text();
    const CompanyProblem problem = checkCompany(record);
    if (problem == CompanyProblem::None)
        return true;
    // A problem other than a missing name sends the focus to the footer, so a new kind of problem
    // needs its own target here.
    ui::messages().info(companyProblemText(problem));
    (problem == CompanyProblem::NameMissing ? m_companyName : m_reportFooter)->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmCompanyInfo::onEdit()
{
    // The rights are read again at the click, since they may have changed while the screen stood
    // open.
    if (!recheckAdministration(m_connection, kMenuKey))
        return;
    m_state = State::Editing;
    setFieldsState(true);
    m_save->setText(QStringLiteral("&Save"));
    m_save->setEnabled(true);
    m_edit->setEnabled(false);
    m_companyName->setFocus(Qt::OtherFocusReason);
}

void frmCompanyInfo::onSave()
{
    // Checked here too and not only in onEdit: with an empty table the entry opens without the
    // Edit button, and rights can change during editing.
    if (!recheckAdministration(m_connection, kMenuKey))
        return;
    if (!validateRecord())
        return;
    // The pictures are not part of these texts. They go along as separate optionals, where no
    // value means that none was chosen since the last successful save.
    CompanyRecord texts;
    texts.companyName = m_companyName->text();
    texts.contactName = m_contactPerson->text();
    texts.letterHeadFooter = m_reportFooter->text();
    texts.stnNo = m_stnNo->text();
    texts.ntnNo = m_ntnNo->text();
    // A failed write leaves the entry open with what was typed.
    if (!ui::guardedSave(windowTitle().trimmed(),
                         [&] { saveCompanyRecord(m_connection, texts, m_chosenLogo, m_chosenHeader); }))
        return;
    // Forgotten only after the write has succeeded, so a second try after a failure still includes
    // them.
    m_chosenLogo.reset();
    m_chosenHeader.reset();
    // Must be done here, because showRecord does not disable the fields when it finds a record.
    setFieldsState(false);
    // The record is read back so that the screen shows what was stored, then the application
    // settings are loaded again. A failure here is reported apart from the save, which is already
    // done.
    ui::guarded([this] {
        openCompanyRecord();
        showRecord();
        loadAppSettings(m_connection);
    });
}

void frmCompanyInfo::browse(Picture which)
{
    const QString path = ui::fileChooser().openFile(this, kPictureTitle, kPictureFilter);
    // An empty path means the chooser was cancelled; the earlier choice stays.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so this test keeps a partly read picture
    // from being taken.
    if (file.error() != QFileDevice::NoError)
        return;
    // The bytes decide, not the file name: a text file renamed to .jpg is meant to end here,
    // before the previous choice is replaced.
    if (!isPicture(bytes)) {
        ui::messages().warning(QStringLiteral("It's Not a picture..."));
        return;
    }
    if (which == Picture::Logo) {
        // Held in memory only; the database sees it at the next save.
        m_chosenLogo = bytes;
        showPicture(m_logo, bytes);
    } else {
        m_chosenHeader = bytes;
        showPicture(m_header, bytes);
    }
}

void frmCompanyInfo::showPicture(QLabel* box, const QByteArray& bytes)
{
    QPixmap picture;
    // Bytes that cannot be decoded are treated like no picture, so the box never keeps showing the
    // previous one.
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        box->clear();
        return;
    }
    // The whole picture is fitted without distortion: 800 by 600 in a box of 160 by 100 becomes
    // 133 by 100. The minimum size is used because it stays fixed while the layout may stretch the
    // box.
    box->setPixmap(picture.scaled(box->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace orvex::settings
