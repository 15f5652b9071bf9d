#include "shell/LockKeyPanels.h"
#include "shell/frm_Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using shell::frm_Main;
using ui::LockKeyStates;

struct PanelLook {
    QString text;
    bool on;
    QString tip;
};

PanelLook look(const QLabel* panel) { return {panel->text(), panel->isEnabled(), panel->toolTip()}; }

class StatusPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_main));
    }

    // Panels 4 to 7 as the user sees them.
    std::vector<PanelLook> panels() const
    {
        std::vector<PanelLook> looks;
        for (int n = 4; n <= 7; ++n)
            looks.push_back(look(m_main.statusPanel(n)));
        return looks;
    }

    void press(Qt::Key key) { QTest::keyClick(m_main.windowHandle(), key); }

    frm_Main m_main;
};

// The offscreen display tells nothing of the lock keys: the panels still show
// their keys, greyed, and say so.
TEST_F(StatusPanelsTest, WithoutTheDisplaysWordThePanelsShowTheKeysGreyed)
{
    const auto shown = panels();
    const QStringList texts{"CAPS", "NUM", "INS", "SCRL"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(shown[i].text, texts[i]);
        EXPECT_FALSE(shown[i].on);
    }
    EXPECT_EQ(shown[0].tip, QStringLiteral("Caps Lock: not told by this display"));
    EXPECT_EQ(shown[1].tip, QStringLiteral("Num Lock: not told by this display"));
    EXPECT_EQ(shown[2].tip, QStringLiteral("Insert off"));
    EXPECT_EQ(shown[3].tip, QStringLiteral("Scroll Lock: not told by this display"));
}

// The panels follow the display's states: at once when a lock key is pressed
// in the program, and at the clock's next tick otherwise.
TEST_F(StatusPanelsTest, PanelsFollowTheLockKeys)
{
    LockKeyStates states;
    states.capsLock = true;
    states.numLock = false;
    m_main.lockKeyPanels()->setReader([&states] { return states; });
    auto shown = panels();
    EXPECT_TRUE(shown[0].on);
    EXPECT_EQ(shown[0].tip, QStringLiteral("Caps Lock on"));
    EXPECT_FALSE(shown[1].on);
    EXPECT_EQ(shown[1].tip, QStringLiteral("Num Lock off"));
    EXPECT_FALSE(shown[3].on);
    EXPECT_EQ(shown[3].tip, QStringLiteral("Scroll Lock: not told by this display"));

    const struct {
        const char* name;
        Qt::Key key;
        std::function<void()> change;
        int panel;
        bool on;
    } cases[] = {
        {"Caps Lock off", Qt::Key_CapsLock, [&] { states.capsLock = false; }, 0, false},
        {"Num Lock on", Qt::Key_NumLock, [&] { states.numLock = true; }, 1, true},
        {"Scroll Lock on", Qt::Key_ScrollLock, [&] { states.scrollLock = true; }, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_NE(panels()[std::size_t(c.panel)].on, c.on) << "not yet shown";
        press(c.key);
        EXPECT_EQ(panels()[std::size_t(c.panel)].on, c.on);
    }

    // A change made in another program shows when the panels are asked again.
    states.capsLock = true;
    m_main.lockKeyPanels()->refresh();
    EXPECT_TRUE(panels()[0].on);
}

// Insert switches with every press in the program, counted once however many
// widgets the key press is handed on to.
TEST_F(StatusPanelsTest, InsertSwitchesWithEachPress)
{
    auto* screen = new QLineEdit;
    m_main.mdiArea()->addSubWindow(screen)->show();
    screen->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));

    EXPECT_FALSE(panels()[2].on);
    press(Qt::Key_Insert);
    EXPECT_TRUE(panels()[2].on);
    EXPECT_EQ(panels()[2].tip, QStringLiteral("Insert on"));
    press(Qt::Key_Insert);
    EXPECT_FALSE(panels()[2].on);
    QTest::keyClick(m_main.windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_FALSE(panels()[2].on) << "Shift+Insert pastes; it is no press of Insert alone";
    EXPECT_TRUE(m_main.lockKeyPanels()->insertOn() == panels()[2].on);
}

} // namespace
} // namespace orvex::test
