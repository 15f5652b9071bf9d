#include "platform/ui/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// The real question box: Enter presses the button the question names, Esc
// answers No.
TEST(MessagesTest, EnterOnAQuestionPressesItsDefaultButton)
{
    const struct {
        ui::DefaultButton defaultButton;
        Qt::Key key;
        bool answer;
    } cases[] = {
        {ui::DefaultButton::Yes, Qt::Key_Return, true},
        {ui::DefaultButton::No, Qt::Key_Return, false},
        {ui::DefaultButton::Yes, Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.defaultButton)) + " " + std::to_string(c.key));
        bool shown = false;
        // Answers the box as soon as it is open (its own event loop runs the timer).
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                watch.stop();
                shown = true;
                QTest::keyClick(box, c.key);
            }
        });
        watch.start();
        EXPECT_EQ(ui::messages().question(QStringLiteral("Go on?"), QStringLiteral("Question"), c.defaultButton),
                  c.answer);
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace orvex::test
