#include "ScriptedMessages.h"

#include "platform/db/DbError.h"
#include "platform/ui/FormHelpers.h"

#include <QApplication>
#include <QLineEdit>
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

// A box that selects its text on focus does so whatever brought the focus,
// at once: a key typed straight after replaces the text. A click selects
// it too, once the press is done.
TEST(SelectAllOnFocus, TypingReplacesTheTextWhateverBroughtTheFocus)
{
    const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason,
                                       Qt::ActiveWindowFocusReason, Qt::ShortcutFocusReason};
    for (Qt::FocusReason reason : reasons) {
        SCOPED_TRACE(static_cast<int>(reason));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* title = new QLineEdit(QStringLiteral("Sale Invoice Discount"), &window);
        layout->addWidget(before);
        layout->addWidget(title);
        ui::selectAllOnFocus(title);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QApplication::processEvents();

        title->setFocus(reason);
        QTest::keyClick(window.windowHandle(), Qt::Key_N, Qt::ShiftModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_E);
        QApplication::processEvents();
        EXPECT_EQ(title->text(), QStringLiteral("Ne")) << "the typed text replaced the old";
    }

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* title = new QLineEdit(QStringLiteral("Sale Invoice Discount"), &window);
    layout->addWidget(before);
    layout->addWidget(title);
    ui::selectAllOnFocus(title);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QTest::qWait(10);
    EXPECT_EQ(title->selectedText(), QStringLiteral("Sale Invoice Discount"));
}

} // namespace
} // namespace orvex::test
