// A key that runs a menu command of the main window runs it from inside any
// box, though the box has an editing use for it: on X11 a line edit takes
// Ctrl+E (Chart Of Accounts) to its end. Headless key bindings give no box
// Ctrl+E, so a command is put on Ctrl+Z, which every box takes for undo on
// every platform. The box keeps its other keys, and the key of a command that
// is off. Keys are sent to the window, as the keyboard sends them.
#include "TradeMenuSession.h"
#include "TypingControls.h"

#include "platform/ui/RecordEntryScreen.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>

#include <functional>

namespace orvex::test {
namespace {

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

class MenuKeysFirstTest : public TradeMenuSession {
protected:
    // A command on Ctrl+Z in the main window's first menu.
    QAction* undoKeyCommand()
    {
        QList<QAction*> titles = m_host->main().menuBar()->actions();
        EXPECT_FALSE(titles.isEmpty());
        if (titles.isEmpty() || !titles.first()->menu())
            return nullptr;
        QAction* command = titles.first()->menu()->addAction(QStringLiteral("Probe"));
        command->setShortcut(kUndo);
        return command;
    }

    // Item Information opened by its menu entry, a new item started and Tab
    // pressed on to Item Title: the title box, nullptr (the failure recorded)
    // when it was not reached.
    QLineEdit* newItemTitle(const ScriptedMessages& boxes)
    {
        auto* screen = qobject_cast<ui::RecordEntryScreen*>(openByMenu(QStringLiteral("mnuItemsInfo")));
        EXPECT_NE(screen, nullptr) << boxes.lastText().toStdString();
        if (!screen)
            return nullptr;
        startNew();
        const bool reached = tabTo(QStringLiteral("txt_Title"));
        EXPECT_TRUE(reached) << "the focus is on " << focused().toStdString();
        return reached ? box(screen, "txt_Title") : nullptr;
    }
};

// On a screen of each kind of box (titles, figures and choosers on the item
// screen, boxes of several lines on the customer screen, the date box and
// the code box on a trade screen), at every stop of the Tab ring of a new
// record the menu command's key runs the command and leaves the box as it was.
TEST_P(MenuKeysFirstTest, TheMenuCommandsKeyRunsItFromEveryBox)
{
    for (const char* menuKey : {"mnuItemsInfo", "mnuCustomerInfo", "mnuPurchaseInvoice"}) {
        SCOPED_TRACE(menuKey);
        ScriptedMessages boxes;
        QAction* command = undoKeyCommand();
        ASSERT_NE(command, nullptr);
        QSignalSpy ran(command, &QAction::triggered);
        QWidget* screen = openByMenu(QString::fromLatin1(menuKey));
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        startNew();

        QStringList kept;
        QStringList changed;
        const QStringList visited = pressAroundTheRing(
            [&] {
                const qsizetype runsBefore = ran.count();
                const QString name = controlName(typingControl());
                keyToWindow(Qt::Key_Z, Qt::ControlModifier);
                if (ran.count() == runsBefore)
                    kept << name;
            },
            changed);
        EXPECT_GT(visited.size(), 1) << visited.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(kept.isEmpty()) << "kept the key: " << kept.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        delete command;
        boxes.answer(true);
        keyToWindow(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Item Title being typed: the command's key runs the command and undoes
// nothing; Ctrl+A still selects the title; with the command off the box
// takes the key again and undoes the typing. Ctrl+E, Chart Of Accounts'
// key, opens the chart from the title.
TEST_P(MenuKeysFirstTest, ATitleBeingTypedKeepsItsOwnKeysButTheMenus)
{
    ScriptedMessages boxes;
    QAction* command = undoKeyCommand();
    ASSERT_NE(command, nullptr);
    QSignalSpy ran(command, &QAction::triggered);
    QLineEdit* title = newItemTitle(boxes);
    ASSERT_NE(title, nullptr);
    typeKeys(QStringLiteral("Half Typed"));

    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ran.count(), 1);
    EXPECT_EQ(title->text(), QStringLiteral("Half Typed"));

    keyToWindow(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(title->selectedText(), QStringLiteral("Half Typed"));
    keyToWindow(Qt::Key_End);
    EXPECT_FALSE(title->hasSelectedText());

    command->setEnabled(false);
    keyToWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ran.count(), 1);
    EXPECT_NE(title->text(), QStringLiteral("Half Typed")) << "the box undoes the typing";
    delete command;

    keyToWindow(Qt::Key_E, Qt::ControlModifier);
    QWidget* chart = m_host->main().openedScreen(QStringLiteral("frm_HirearichalChartofAccounts"));
    ASSERT_NE(chart, nullptr) << boxes.lastText().toStdString();
    EXPECT_TRUE(chart->isAncestorOf(QApplication::focusWidget()));
    keyToWindow(Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.answer(true);
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The menus' keys follow their commands as they come into a menu, change
// and leave it: after each change, a word typed in Item Title and the key
// of the command show whether the menu or the box took the key.
TEST_P(MenuKeysFirstTest, TheMenusKeysFollowTheirCommands)
{
    ScriptedMessages boxes;
    QLineEdit* title = newItemTitle(boxes);
    ASSERT_NE(title, nullptr);
    QMenu* menu = m_host->main().menuBar()->actions().first()->menu();
    ASSERT_NE(menu, nullptr);
    QMenu elsewhere;   // a menu of no window of the program's
    QPointer<QAction> command = new QAction(QStringLiteral("Probe"), &m_host->main());
    int runs = 0;
    QObject::connect(command, &QAction::triggered, [&runs] { ++runs; });

    const struct {
        const char* change;
        std::function<void()> make;
        bool menuTakesIt;
    } steps[] = {
        {"in the menu on no key", [&] { menu->addAction(command); }, false},
        {"given the key", [&] { command->setShortcut(kUndo); }, true},
        {"put on another key", [&] { command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12)); }, false},
        {"back on the key", [&] { command->setShortcut(kUndo); }, true},
        {"hidden", [&] { command->setVisible(false); }, false},
        {"shown", [&] { command->setVisible(true); }, true},
        {"off", [&] { command->setEnabled(false); }, false},
        {"on", [&] { command->setEnabled(true); }, true},
        {"taken out of the menu", [&] { menu->removeAction(command); }, false},
        {"only in a menu of another window", [&] {
             command->setParent(&elsewhere);
             elsewhere.addAction(command);
         }, false},
        {"in the menu again", [&] {
             command->setParent(&m_host->main());
             menu->addAction(command);
         }, true},
        {"deleted", [&] { delete command; }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        keyToWindow(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QString::fromLatin1(step.change));
        const int before = runs;
        keyToWindow(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(runs - before, step.menuTakesIt ? 1 : 0) << "the command ran";
        if (step.menuTakesIt)
            EXPECT_EQ(title->text(), QString::fromLatin1(step.change)) << "the box undid the typing";
        else
            EXPECT_NE(title->text(), QString::fromLatin1(step.change)) << "the box kept its undo";
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    boxes.answer(true);
    keyToWindow(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ORVEX_DB_TEST(MenuKeysFirstTest);

} // namespace
} // namespace orvex::test
