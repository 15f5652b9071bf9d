#include "ScriptedMessages.h"

#include "platform/db/DbError.h"
#include "platform/ui/FormHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvex::test {
namespace {

// A save that fails in the database is shown after what was being saved,
// never as the driver's text alone; a refusal meant for the user stands as it is.
TEST(GuardedSave, ADatabaseFailureNamesWhatWasBeingSaved)
{
    ScriptedMessages boxes;
    EXPECT_TRUE(ui::guardedSave(QStringLiteral("Item Information"), [] {}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    EXPECT_FALSE(ui::guardedSave(QStringLiteral("Item Information"), [] {
        throw db::DbError(QStringLiteral("value too long for type character varying(30)"), QStringLiteral("INSERT"));
    }));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item Information: the record was not saved.\n"
                                               "value too long for type character varying(30)"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Error occured"));

    EXPECT_FALSE(ui::guardedSave(QStringLiteral("Item Information"),
                                 [] { throw std::runtime_error("Item Title can hold at most 75 characters."); }));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item Title can hold at most 75 characters."));
}

// A window with a box before a title that selects its text on focus; the
// box before has the focus.
struct TitleWindow {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QLineEdit* title = new QLineEdit(QStringLiteral("Sale Invoice Discount"), &window);

    TitleWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(title);
        ui::selectAllOnFocus(title);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QApplication::processEvents();
    }
};

// A box that selects its text on focus does so whenever the focus arrives
// from another control of its window, at once: a key typed straight after
// replaces the text, also when the focus comes with the window's activation
// (a command gave it while a box hid the window). The focus coming back (given
// back, a menu or a popup list closed) leaves what was typed as it was.
TEST(SelectAllOnFocus, TypingReplacesTheTextWhenTheFocusArrives)
{
    const struct {
        Qt::FocusReason reason;
        bool givenBack;
        const char* typed;
    } cases[] = {{Qt::TabFocusReason, false, "ne"},
                 {Qt::BacktabFocusReason, false, "ne"},
                 {Qt::OtherFocusReason, false, "ne"},
                 {Qt::ShortcutFocusReason, false, "ne"},
                 {Qt::ActiveWindowFocusReason, false, "ne"},
                 {Qt::ActiveWindowFocusReason, true, "Sale Invoice Discountne"},
                 {Qt::MenuBarFocusReason, false, "Sale Invoice Discountne"},
                 {Qt::PopupFocusReason, false, "Sale Invoice Discountne"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        SCOPED_TRACE(c.givenBack ? "given back" : "");
        TitleWindow w;
        if (c.givenBack)
            ui::giveFocusBack(w.title);
        else
            w.title->setFocus(c.reason);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_N);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_E);
        QApplication::processEvents();
        EXPECT_EQ(w.title->text(), QString::fromLatin1(c.typed));
    }
}

// The focus gone to another window and back, or to another screen of the
// work area and back: the text, the caret and the selection the clerk made
// stay as they were, and the next key goes on from there.
TEST(SelectAllOnFocus, AReturnLeavesTextCaretAndSelectionAsTheyWere)
{
    for (const bool inWorkArea : {false, true}) {
        SCOPED_TRACE(inWorkArea ? "another screen of the work area" : "another window");
        QMdiArea area;
        QWidget* screen = new QWidget;
        auto* before = new QLineEdit(screen);
        auto* title = new QLineEdit(QStringLiteral("Sale Invoice Discount"), screen);
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(before);
        layout->addWidget(title);
        ui::selectAllOnFocus(title);
        QWidget other;
        auto* otherBox = new QLineEdit(&other);
        QMdiSubWindow* screenWindow = area.addSubWindow(screen);
        QMdiSubWindow* otherWindow = inWorkArea ? area.addSubWindow(&other) : nullptr;
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(screenWindow);
        before->setFocus();
        QWindow* keys = area.windowHandle();

        QTest::keyClick(keys, Qt::Key_Tab);
        ASSERT_TRUE(title->hasFocus());
        QTest::keyClick(keys, Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(keys, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_EQ(title->selectedText(), QStringLiteral("unt"));

        if (inWorkArea) {
            area.setActiveSubWindow(otherWindow);
            otherBox->setFocus();
            ASSERT_FALSE(title->hasFocus());
            area.setActiveSubWindow(screenWindow);
        } else {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            otherBox->setFocus();
            area.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        }
        QApplication::processEvents();
        ASSERT_TRUE(title->hasFocus());
        EXPECT_EQ(title->selectedText(), QStringLiteral("unt"));
        EXPECT_EQ(title->cursorPosition(), 18);
        QTest::keyClick(keys, Qt::Key_X);
        EXPECT_EQ(title->text(), QStringLiteral("Sale Invoice Discox"));
    }
}

// The mouse's own way in: the click's press would drop a selection made as
// the focus came, so the text is selected again once the press is done.
TEST(SelectAllOnFocus, AClickSelectsTheTextOnceThePressIsDone)
{
    TitleWindow w;
    QTest::mouseClick(w.title, Qt::LeftButton, {}, w.title->rect().center());
    QTest::qWait(10);
    EXPECT_EQ(w.title->selectedText(), QStringLiteral("Sale Invoice Discount"));
}

} // namespace
} // namespace orvex::test
