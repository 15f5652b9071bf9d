/*
 * Types, pastes and sets text in a box of several lines and checks what it keeps, what it refuses
 * and where the focus goes; a last test checks the desktop pictures and paints one behind a
 * window. For the box tests the fixture shows a window with the box between two one-line boxes and
 * gives it the focus before the test body runs. Limits, key mapping and line break rules are set
 * on the box by each test and end with its window. The clipboard is shared by the whole
 * application, so a test fills it right before it pastes.
 */
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/MultiLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using ui::MultiLineEdit;

// A screen with a box of several lines between two one-line boxes, Enter
// moving the focus as on every screen.
struct LinesScreen : QWidget {
    LinesScreen()
    {
        auto* layout = new QVBoxLayout(this);
        // Qt's tab order follows the order in which the controls are made, so before, lines, after
        // is also the way the focus travels. Making them in another order would change where Enter
        // and Tab lead.
        before = new QLineEdit(this);
        lines = new MultiLineEdit(this);
        after = new QLineEdit(this);
        for (QWidget* w : std::initializer_list<QWidget*>{before, lines, after})
            layout->addWidget(w);
        ui::EnterMovesFocus::install(this);
    }
    QLineEdit* before;
    MultiLineEdit* lines;
    QLineEdit* after;
};

class MultiLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen.show();
        m_screen.activateWindow();
        // A fatal failure in SetUp() keeps the test body from running, so no test types into a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_screen));
        m_screen.lines->setFocus();
    }
    LinesScreen m_screen;
};

TEST_F(MultiLineEditTest, EnterMovesOnWhileCtrlOrShiftEnterBreaksTheLine)
{
    MultiLineEdit* box = m_screen.lines;
    QTest::keyClicks(box, QStringLiteral("one"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("two"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("three"));
    EXPECT_EQ(box->text(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_screen.after);
    EXPECT_EQ(box->text(), QStringLiteral("one\ntwo\nthree")) << "Enter put nothing in";

    // Enter has just moved the focus to the next box; it has to come back for Tab to start from
    // here.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_screen.after) << "Tab moves on, it is no character";
    EXPECT_EQ(box->text(), QStringLiteral("one\ntwo\nthree"));
}

TEST_F(MultiLineEditTest, LongestLengthHoldsForTypingPastingAndSetting)
{
    MultiLineEdit* box = m_screen.lines;
    box->setMaxLength(8);
    QTest::keyClicks(box, QStringLiteral("abcdefghij"));
    EXPECT_EQ(box->text(), QStringLiteral("abcdefgh"));

    box->setText(QStringLiteral("ab"));
    // The paste goes in front of "ab". With a limit of 8 and 2 characters there, 6 of the 9 fit,
    // and the box's own text is kept whole.
    box->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("123456ab")) << "what runs over the limit is left out of the paste";

    // The first line alone is 8 characters long, so the limit cuts the text right before the
    // break.
    box->setText(QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(box->text(), QStringLiteral("line one")) << "Windows breaks read as one; cut to the length";
    // Zero lifts the limit. Both the pair \r\n and a lone \r then come out as a single \n.
    box->setMaxLength(0);
    box->setText(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(box->text(), QStringLiteral("a\nb\nc"));
}

// A limit counted by the box's own measure (here a line break counts two):
// a key or a paste that would pass it is refused, or the part of the paste
// that fits goes in; nothing in the box is lost and the cursor stays.
TEST_F(MultiLineEditTest, ALimitCountedByItsMeasureRefusesWhatPassesIt)
{
    MultiLineEdit* box = m_screen.lines;
    // A text measures its characters plus one more for each break: "abc", a break and "d" are 5
    // characters but measure 6, the limit set below. The "e" typed next would make 7 and is
    // refused.
    box->setLengthMeasure([](const QString& text) { return text.size() + text.count(QLatin1Char('\n')); });
    box->setMaxLength(6);
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("de"));
    EXPECT_EQ(box->text(), QStringLiteral("abc\nd"));
    QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("X"));
    EXPECT_EQ(box->text(), QStringLiteral("abc\nd"));
    EXPECT_EQ(box->textCursor().position(), 0);

    // The two Deletes take out "a" and "b", which brings the measure from 6 down to 4. The pasted
    // break uses up the 2 that are free, so the "12" after it stays out.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("\n12"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("\nc\nd")) << "a line break fits where two letters went";
    EXPECT_EQ(box->textCursor().position(), 1);
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("\nc\nd"));
    // Backspace removes the "d" and brings the measure to 5: three characters and two breaks. The
    // "y" fills the last place and the "z" is refused.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("yz"));
    EXPECT_EQ(box->text(), QStringLiteral("\nc\ny"));
}

TEST_F(MultiLineEditTest, TextEditedOnlyForTheUsersChanges)
{
    MultiLineEdit* box = m_screen.lines;
    QSignalSpy edited(box, &MultiLineEdit::textEdited);
    box->setText(QStringLiteral("set by the screen"));
    EXPECT_EQ(edited.count(), 0);
    QTest::keyClicks(box, QStringLiteral("x"));
    ASSERT_EQ(edited.count(), 1);
    // The signal carries the whole text of the box, not just the key that changed it.
    EXPECT_EQ(edited.last().first().toString(), QStringLiteral("set by the screenx"));
}

TEST_F(MultiLineEditTest, UrduBoxMapsTheKeysOverSeveralLines)
{
    MultiLineEdit* box = m_screen.lines;
    // The mapping is asked for each typed character, and a result of 0 drops the key: "aqa" gives
    // two mapped letters and nothing for the "q". Ctrl+Enter still breaks the line.
    box->setUrdu([](char32_t typed) -> char32_t { return typed == U'q' ? 0 : typed == U'a' ? U'\u0627' : typed; });
    QTest::keyClicks(box, QStringLiteral("aqa"));
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_EQ(box->text(), QStringLiteral("\u0627\u0627\n\u0627"));
    EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
}

TEST_F(MultiLineEditTest, ANameBoxWrapsButTakesNoLineBreak)
{
    MultiLineEdit* box = m_screen.lines;
    box->setAcceptsLineBreaks(false);
    QTest::keyClicks(box, QStringLiteral("Malik"));
    // This key adds nothing, not even a space: the one before "Traders" is typed. Breaks in a
    // pasted or set text become one space each, with \r\n counted as a single break.
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral(" Traders"));
    QApplication::clipboard()->setText(QStringLiteral("\nand\r\nSons"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("Malik Traders and Sons"));
    box->setText(QStringLiteral("A\nB"));
    EXPECT_EQ(box->text(), QStringLiteral("A B"));
}

TEST(DesktopPictures, EveryKeyHasAPictureAndScreensShowIt)
{
    const QStringList keys{"formGraphicsSmall",  "formGraphicsLarge2",  "formGraphicsLarge", "formGraphicsMedium2",
                           "formGraphicsMedium", "formGraphicsMedium3", "reportGraphics"};
    ui::PictureList& pictures = ui::desktopPictures();
    EXPECT_EQ(pictures.name(), QStringLiteral("img_Desktop"));
    // The lists are compared in order, so a picture added, renamed or moved has to be changed in
    // both places.
    EXPECT_EQ(pictures.keys(), keys);
    for (const QString& key : keys)
        EXPECT_FALSE(pictures.picture(key).isNull()) << key.toStdString();

    QWidget screen;
    screen.resize(200, 150);
    EXPECT_FALSE(ui::setBackgroundPicture(&screen, QStringLiteral("noSuchPicture")));
    EXPECT_TRUE(ui::backgroundPictureKey(&screen).isEmpty());
    QImage plain(screen.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Both images are filled with white before painting and
    // share size and format, so a difference between them can come only from what the window
    // painted.
    plain.fill(Qt::white);
    screen.render(&plain);

    ASSERT_TRUE(ui::setBackgroundPicture(&screen, QStringLiteral("reportGraphics")));
    EXPECT_EQ(ui::backgroundPictureKey(&screen), QStringLiteral("reportGraphics"));
    QImage shown(screen.size(), QImage::Format_ARGB32);
    shown.fill(Qt::white);
    screen.render(&shown);
    EXPECT_NE(shown, plain) << "the picture is painted behind the controls";
}

} // namespace
} // namespace orvex::test
