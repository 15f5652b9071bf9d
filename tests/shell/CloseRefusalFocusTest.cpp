// The real message boxes on a screen of the main window, driven by keys sent
// as the window system sends them. No window manager runs here: when a box
// closes, nobody but the program hands the keyboard back to the main window.
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/FocusMovement.h"
#include "platform/ui/RecordEntryScreen.h"
#include "shell/AllScreens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace orvex::test {
namespace {

class CloseRefusalFocusTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
        // Each box is read and answered by Enter, its default button, on its own window.
        m_watch.setInterval(10);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                m_boxes << box->text();
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            }
        });
        m_watch.start();
    }
    void TearDown() override
    {
        m_watch.stop();
        m_host.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    // The window the keys reach: the active one, or with none active the
    // main window under the pointer.
    QWindow* keyWindow() const
    {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : m_host->main().windowHandle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) const { QTest::keyClick(keyWindow(), k, mods); }
    void type(const char* text) const
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(keyWindow(), *c);
    }
    // An access key: the button clicks a moment later.
    void alt(Qt::Key k) const
    {
        key(k, Qt::AltModifier);
        waitForButtonClick();
    }

    std::unique_ptr<MenuHost> m_host;
    QTimer m_watch;
    QStringList m_boxes;
};

// Ctrl+F4 on a contact being added is refused with a box; once the box is
// answered the screen has the keyboard again: the control that had the focus
// has it, Alt+C cancels at once, and Esc then leaves the screen.
TEST_P(CloseRefusalFocusTest, AfterTheRefusalToCloseTheScreenHasTheKeyboard)
{
    QPointer<QWidget> screen = m_host->open(QStringLiteral("mnuPhoneBookInfo"));
    ASSERT_TRUE(screen);
    auto* record = qobject_cast<ui::RecordEntryScreen*>(screen.data());
    ASSERT_NE(record, nullptr);
    alt(Qt::Key_N);
    ASSERT_EQ(record->mode(), ui::RecordEntryScreen::Add);
    ASSERT_EQ(focused(), QStringLiteral("txt_Name"));
    type("Asad");

    key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_EQ(m_boxes, QStringList{QStringLiteral("Current Entry Must be Save or Cancel ? ")});
    ASSERT_TRUE(screen);
    EXPECT_EQ(focused(), QStringLiteral("txt_Name")) << "the focus is back where it was";

    alt(Qt::Key_C);
    EXPECT_EQ(m_boxes.size(), 2) << "Alt+C asks to cancel at once";
    EXPECT_EQ(m_boxes.value(1), QStringLiteral("Do you want to Cancel Current Operation"));
    EXPECT_EQ(record->mode(), ui::RecordEntryScreen::Browse);

    key(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!screen || !screen->isVisible()) << "Esc leaves the screen";
}

} // namespace
ORVEX_DB_TEST(CloseRefusalFocusTest);
} // namespace orvex::test
