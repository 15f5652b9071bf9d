#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace orvex::test {
namespace {

// A screen with a box and a Close button, asking for `size`, whose layout
// needs at least `needed`. It may refuse to close.
struct SizedScreen : QWidget {
    SizedScreen(QSize size, QSize needed)
    {
        setObjectName(QStringLiteral("frm_Sized"));
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_Box"));
        close = new QPushButton(QStringLiteral("&Close"), this);
        close->setObjectName(QStringLiteral("cmd_Close"));
        auto* filler = new QWidget(this);
        filler->setMinimumSize(needed);
        layout->addWidget(box);
        layout->addWidget(filler);
        layout->addWidget(close);
        connect(close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
        resize(size);
    }
    void closeEvent(QCloseEvent* event) override { refuse ? event->ignore() : event->accept(); }

    QLineEdit* box;
    QPushButton* close;
    bool refuse = false;
};

class ScreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(800, 500);
        m_area->show();
        QApplication::setActiveWindow(m_area.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_area.get()));
    }

    QRect workspace() const { return {QPoint(0, 0), m_area->maximumViewportSize()}; }

    QMdiSubWindow* show(QWidget* screen)
    {
        QMdiSubWindow* sub = ui::addScreenWindow(m_area.get(), screen);
        sub->show();
        m_area->setActiveSubWindow(sub);
        return sub;
    }

    std::unique_ptr<QMdiArea> m_area;
};

// A screen opens whole inside the work area: as asked when it fits, made
// smaller when its layout allows, in a scroll area at the area's size when
// even its layout needs more.
TEST_F(ScreenFrameTest, ScreensOpenWholeInsideTheWorkArea)
{
    const struct {
        const char* name;
        QSize asked;
        QSize needed;
        bool scrolls;
    } cases[] = {
        {"fits", {400, 300}, {100, 100}, false},
        {"asks too much", {1200, 900}, {300, 200}, false},
        {"needs too much", {1200, 900}, {1000, 300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = new SizedScreen(c.asked, c.needed);
        QMdiSubWindow* sub = show(screen);
        EXPECT_TRUE(workspace().contains(sub->geometry()));
        EXPECT_EQ(ui::subWindowOf(screen), sub);
        EXPECT_EQ(ui::screenOf(sub), screen);
        EXPECT_EQ(qobject_cast<QScrollArea*>(sub->widget()) != nullptr, c.scrolls);
        if (!c.scrolls && c.asked.width() < 800)
            EXPECT_EQ(screen->size(), c.asked) << "a screen that fits keeps its size";
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In the scroll area the screen's own refusal to close still holds, and the
// focused control is scrolled into view.
TEST_F(ScreenFrameTest, AScrolledScreenKeepsItsCloseGuardAndShowsTheFocus)
{
    auto* screen = new SizedScreen({1200, 900}, {1000, 900});
    QPointer<QMdiSubWindow> sub = show(screen);
    auto* scroller = qobject_cast<QScrollArea*>(sub->widget());
    ASSERT_NE(scroller, nullptr);
    screen->close->setFocus(Qt::TabFocusReason);
    EXPECT_GT(scroller->verticalScrollBar()->value(), 0) << "the Close button at the bottom shows";

    screen->refuse = true;
    QTest::keyClick(screen->close, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(sub.isNull());
    EXPECT_FALSE(sub->isHidden());
    screen->refuse = false;
    QTest::keyClick(screen->close, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

// The sub-window has no close key of its own (Ctrl+W is the main menu's);
// closeActiveScreen is the one Ctrl+F4 runs.
TEST_F(ScreenFrameTest, TheSubWindowHasNoCloseKeyOfItsOwn)
{
    QPointer<QMdiSubWindow> sub = show(new SizedScreen({300, 200}, {50, 50}));
    for (QAction* action : sub->systemMenu()->actions())
        EXPECT_TRUE(action->shortcuts().isEmpty()) << action->text().toStdString();
    ui::closeActiveScreen(m_area.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    ui::closeActiveScreen(m_area.get());   // none open: nothing happens
}

// Esc presses Close while it is enabled (a running backup disables it); a
// screen without a Close button is closed by Esc itself.
TEST_F(ScreenFrameTest, EscPressesCloseWhileItIsEnabled)
{
    auto* screen = new SizedScreen({300, 200}, {50, 50});
    ui::escapeCloses(screen, screen->close);
    QPointer<QMdiSubWindow> sub = show(screen);
    ui::focusFirstControl(screen);
    ASSERT_EQ(QApplication::focusWidget(), screen->box);

    screen->close->setEnabled(false);
    QTest::keyClick(screen->box, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(sub.isNull()) << "Close is disabled: Esc does nothing";
    screen->close->setEnabled(true);
    QTest::keyClick(screen->box, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());

    auto* bare = new QWidget;
    auto* layout = new QVBoxLayout(bare);
    auto* box = new QLineEdit(bare);
    layout->addWidget(box);
    ui::escapeCloses(bare);
    sub = show(bare);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
}

} // namespace
} // namespace orvex::test
