/*
 * Drives the company information form as a user would, filling boxes and clicking buttons, and
 * then reads the stored row back. Scripted message boxes and file choosers replace the modal ones,
 * so a test queues the chosen path before it clicks a browse button and looks at the message texts
 * afterwards. The form moves between EmptyTable, Viewing and Editing; cmd_New saves from the first
 * and the last, cmd_Edit leads from Viewing to Editing. A successful save also refreshes the
 * shared settings.
 */
#include "DbTest.h"
#include "SignedInAdministrator.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessages.h"

#include "common/TextRules.h"
#include "settings/AppSettings.h"
#include "settings/CompanyRecord.h"
#include "settings/frmCompanyInfo.h"
#include "platform/ui/MultiLineEdit.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

using settings::frmCompanyInfo;

class CompanyInfoScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
    }
    void TearDown() override
    {
        // The screen was built on db() and opened under the login, so it goes first, before the
        // login is cleared and the base class tears down.
        m_screen.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. Waiting for the window
    // to be exposed matters to the tests that check focus and send keys.
    void open()
    {
        m_screen = std::make_unique<frmCompanyInfo>(db());
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    // A missing widget is reported by its object name. EXPECT is used because ASSERT works only in
    // functions that return void.
    QLineEdit* box(const char* name) const
    {
        auto* w = m_screen->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ui::MultiLineEdit* memo(const char* name) const
    {
        auto* w = m_screen->findChild<ui::MultiLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* button(const char* name) const
    {
        auto* w = m_screen->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QPushButton::click() does nothing on a disabled button, so a click in the wrong state shows
    // up as a missing effect and not as an error.
    void click(const char* name) { button(name)->click(); }

    // A small picture file of the given colour; returns its bytes.
    QByteArray writePicture(const QString& name, Qt::GlobalColor colour)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        // The picture is encoded once in memory, and the same bytes go to the file and to the
        // caller. JPG loses detail, so only these bytes, not the image, can be compared exactly
        // with what was stored.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        writeFile(name, bytes);
        return bytes;
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are flushed when the file object closes at the end of this function, so the
        // file is complete before a screen opens the same path.
        file.write(bytes);
    }
    QString path(const QString& name) const { return m_files.filePath(name); }

    settings::CompanyRecord stored()
    {
        const auto record = settings::readCompanyRecord(db());
        EXPECT_TRUE(record.has_value());
        // The empty record lets a test go on to its other checks after a missing row has been
        // reported, without reading an empty optional.
        return record.value_or(settings::CompanyRecord{});
    }
    qint64 rows() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM CompanyInfo")).toLongLong(); }

    // The directory is removed together with the fixture, so tests can reuse names such as
    // logo.jpg without meeting each other's files.
    QTemporaryDir m_files;
    // Declared before m_screen and therefore destroyed after it, since members go in reverse
    // order. The screen never outlives the message boxes and chooser it may call.
    ScriptedMessages m_boxes;
    ScriptedFileChooser m_chooser;
    std::unique_ptr<frmCompanyInfo> m_screen;
};

TEST_P(CompanyInfoScreenTest, FirstUseAddsTheOnlyRowWithItsPictures)
{
    // Without the seeded row the form opens ready for entry: the boxes are enabled and cmd_New
    // already acts as the save button, while there is nothing to edit.
    db().exec(QStringLiteral("DELETE FROM CompanyInfo"));
    open();
    EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::EmptyTable);
    EXPECT_TRUE(button("cmd_New")->isEnabled());
    EXPECT_EQ(button("cmd_New")->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(button("cmd_Edit")->isEnabled());
    EXPECT_TRUE(memo("txt_CompanyName")->isEnabled());

    const QByteArray logo = writePicture(QStringLiteral("logo.jpg"), Qt::red);
    // The answer is queued before the click, because the click runs the chooser at once and a
    // chooser without an answer counts as cancelled.
    m_chooser.answer(path(QStringLiteral("logo.jpg")));
    click("cmd_BrowseLogo");
    EXPECT_EQ(m_chooser.titles().value(0), QStringLiteral("Open Image File...."));

    // The blanks at both ends are trimmed on saving. The apostrophe would end an SQL text literal
    // if the name were pasted into the statement, and it must come back unchanged.
    memo("txt_CompanyName")->setText(QStringLiteral("  Ali's Traders "));
    memo("txt_ReportFooter")->setText(QStringLiteral("Main Bazar, Lahore"));
    box("txt_NTNNo")->setText(QStringLiteral("N-77"));
    click("cmd_New");

    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.lastText().toStdString();
    EXPECT_EQ(rows(), 1);
    const settings::CompanyRecord record = stored();
    EXPECT_EQ(record.companyName, QStringLiteral("Ali's Traders"));
    EXPECT_EQ(record.letterHeadFooter, QStringLiteral("Main Bazar, Lahore"));
    EXPECT_EQ(record.ntnNo, QStringLiteral("N-77"));
    EXPECT_EQ(record.logo, logo);
    // No header was chosen, so the first save leaves that picture empty instead of failing.
    EXPECT_TRUE(record.header.isEmpty());
    EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::Viewing);
    EXPECT_FALSE(button("cmd_New")->isEnabled());
    EXPECT_TRUE(button("cmd_Edit")->isEnabled());
    EXPECT_FALSE(memo("txt_CompanyName")->isEnabled());
    // Reports take the new texts at once.
    EXPECT_EQ(settings::appSettings().gCompanyName, QStringLiteral("Ali's Traders"));
    EXPECT_EQ(settings::appSettings().gLetterHeadFooter, QStringLiteral("Main Bazar, Lahore"));
}

TEST_P(CompanyInfoScreenTest, AnEditKeepsThePicturesNotChosenAgain)
{
    const QByteArray logo = writePicture(QStringLiteral("logo.jpg"), Qt::red);
    settings::CompanyRecord texts;
    texts.companyName = QStringLiteral("Old");
    texts.letterHeadFooter = QStringLiteral("Old address");
    // nullopt means that no header picture is given with this save. The logo and the header are
    // passed separately, so one can be replaced without the other.
    settings::saveCompanyRecord(db(), texts, logo, std::nullopt);

    open();
    EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::Viewing);
    EXPECT_EQ(memo("txt_CompanyName")->text(), QStringLiteral("Old"));
    click("cmd_Edit");
    EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::Editing);
    const QByteArray header = writePicture(QStringLiteral("header.jpg"), Qt::blue);
    m_chooser.answer(path(QStringLiteral("header.jpg")));
    // Only the header is chosen in this edit. The logo saved above is not loaded again by the
    // test, so it survives only if the save leaves pictures that were not chosen alone.
    click("cmd_BrowseHeader");
    memo("txt_CompanyName")->setText(QStringLiteral("Ali's Traders"));
    click("cmd_New");

    // Saved again without new pictures: both stay.
    click("cmd_Edit");
    click("cmd_New");

    EXPECT_EQ(rows(), 1);
    const settings::CompanyRecord record = stored();
    EXPECT_EQ(record.companyName, QStringLiteral("Ali's Traders"));
    EXPECT_EQ(record.logo, logo);
    EXPECT_EQ(record.header, header);
}

TEST_P(CompanyInfoScreenTest, AFileThatIsNoPictureIsRefused)
{
    // A good logo is chosen first so that there is something to lose: the refused, cancelled and
    // missing files that follow must all leave this choice in place until the save.
    const QByteArray logo = writePicture(QStringLiteral("logo.jpg"), Qt::green);
    writeFile(QStringLiteral("fake.jpg"), QByteArray("this is a text file, not a picture"));
    open();
    click("cmd_Edit");
    m_chooser.answer(path(QStringLiteral("logo.jpg")));
    click("cmd_BrowseLogo");
    m_chooser.answer(path(QStringLiteral("fake.jpg")));
    click("cmd_BrowseLogo");
    // Exactly one box means that the good picture raised none and the text file raised one. The
    // ASSERT also protects the at(0) below.
    ASSERT_EQ(m_boxes.boxes().size(), 1);
    EXPECT_EQ(m_boxes.boxes().at(0).kind, ScriptedMessages::Kind::Warning);
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("It's Not a picture..."));
    // A cancelled dialog and a file that has gone change nothing either.
    click("cmd_BrowseLogo");
    m_chooser.answer(path(QStringLiteral("gone.jpg")));
    click("cmd_BrowseLogo");
    click("cmd_New");
    EXPECT_EQ(stored().logo, logo);
}

TEST_P(CompanyInfoScreenTest, NameAndFooterAreRequired)
{
    open();
    click("cmd_Edit");
    const struct {
        const char* name;
        const char* footer;
        const char* message;
    } cases[] = {
        {"   ", "Address", "Company Name is missing..."},
        {"Name", "  ", "Company address or Report Footer is missing..."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that lastText() cannot return the message of the case before.
        m_boxes.clear();
        memo("txt_CompanyName")->setText(QString::fromLatin1(c.name));
        memo("txt_ReportFooter")->setText(QString::fromLatin1(c.footer));
        click("cmd_New");
        EXPECT_EQ(m_boxes.lastText(), QString::fromLatin1(c.message));
        // The refused save leaves the form in Editing, which is also what lets the next case type
        // into the same boxes without opening it again.
        EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::Editing);
    }
    EXPECT_EQ(stored().companyName, QStringLiteral("Company Name"));
}

TEST_P(CompanyInfoScreenTest, TextsTheColumnsCannotHoldAreRefusedAndTheEditStaysOpen)
{
    open();
    click("cmd_Edit");
    m_boxes.clear();
    // 0xD800 is the first half of a surrogate pair, and the letter T after it is no second half.
    // Such a string has no valid UTF-8 form.
    memo("txt_CompanyName")->setText(QStringLiteral("Ali") + QChar(0xD800) + QStringLiteral("Traders"));
    click("cmd_New");
    EXPECT_EQ(m_boxes.lastText(), QStringLiteral("Company Name holds a character that cannot be stored (a NUL or a "
                                                 "broken Unicode character). Please type it again."));
    EXPECT_EQ(m_screen->state(), frmCompanyInfo::State::Editing);
    EXPECT_EQ(stored().companyName, QStringLiteral("Company Name"));

    settings::CompanyRecord texts;
    texts.companyName = QStringLiteral("Ali");
    texts.letterHeadFooter = QStringLiteral("Lahore");
    // 21 digits are too long for this column. saveCompanyRecord makes the check itself, so it
    // holds for callers other than the screen too, and it refuses before anything is written.
    texts.ntnNo = QString(21, QLatin1Char('7'));
    EXPECT_THROW(settings::saveCompanyRecord(db(), texts, std::nullopt, std::nullopt), common::TextRefusedError);
    EXPECT_EQ(stored().companyName, QStringLiteral("Company Name"));
}

TEST_P(CompanyInfoScreenTest, ClosingDuringAnEditKeepsTheStoredRecord)
{
    open();
    click("cmd_Edit");
    memo("txt_CompanyName")->setText(QStringLiteral("Changed"));
    click("cmd_Close");
    EXPECT_FALSE(m_screen->isVisible());
    // Closing asks no question about the unsaved change; the typed name is simply dropped.
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
    EXPECT_EQ(stored().companyName, QStringLiteral("Company Name"));
}

// The name and the footer are boxes of several lines: Ctrl+Enter puts a line
// break in, Enter moves on (name, footer, contact person) and puts none in.
// The lines are stored and reach the settings that the reports print.
TEST_P(CompanyInfoScreenTest, NameAndFooterKeepTheirLines)
{
    open();
    click("cmd_Edit");
    ui::MultiLineEdit* name = memo("txt_CompanyName");
    // The edit has to start with the focus on the name, because the checks below follow Enter from
    // there through the boxes.
    ASSERT_EQ(QApplication::focusWidget(), name);
    // With everything selected, the first key typed replaces the stored name instead of adding to
    // it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Ali Traders"));
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("& Sons"));
    QTest::keyClick(name, Qt::Key_Return);
    ui::MultiLineEdit* footer = memo("txt_ReportFooter");
    EXPECT_EQ(QApplication::focusWidget(), footer) << "Enter goes from the name to the footer";
    QTest::keyClicks(footer, QStringLiteral("Main Bazar"));
    // Key_Enter with the keypad modifier is the key on the number pad, which Qt reports apart from
    // Key_Return. It has to break the line in the same way.
    QTest::keyClick(footer, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClicks(footer, QStringLiteral("Lahore"));
    QTest::keyClick(footer, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box("txt_ContactPerson")) << "then to the contact person";
    EXPECT_EQ(name->text(), QStringLiteral("Ali Traders\n& Sons"));
    click("cmd_New");
    ASSERT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.lastText().toStdString();

    EXPECT_EQ(stored().companyName, QStringLiteral("Ali Traders\n& Sons"));
    EXPECT_EQ(stored().letterHeadFooter, QStringLiteral("Main Bazar\nLahore"));
    EXPECT_EQ(settings::appSettings().gCompanyName, QStringLiteral("Ali Traders\n& Sons"));
    EXPECT_EQ(settings::appSettings().gLetterHeadFooter, QStringLiteral("Main Bazar\nLahore"));

    // The first screen is destroyed, so the texts shown next can only come from the stored row.
    m_screen.reset();
    open();
    EXPECT_EQ(memo("txt_CompanyName")->text(), QStringLiteral("Ali Traders\n& Sons"));
    EXPECT_EQ(memo("txt_ReportFooter")->text(), QStringLiteral("Main Bazar\nLahore"));
}

ORVEX_DB_TEST(CompanyInfoScreenTest);

} // namespace
} // namespace orvex::test
