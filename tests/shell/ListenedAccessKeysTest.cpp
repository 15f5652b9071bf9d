// Access keys and the main window's menu bar while an assistive program
// listens on the accessibility bus: keys delivered as the window system
// delivers them, to the window, on screens opened from the menu.
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "ListeningAccessibilityBus.h"
#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "ShopMasterData.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "accounts/VoucherStore.h"
#include "platform/ui/RecordEntryScreen.h"
#include "reports/ReportScreen.h"
#include "settings/AppSettings.h"
#include "shell/AllScreens.h"
#include "shell/ScreenVariants.h"

#include <QApplication>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace orvex::test {
namespace {

class ListenedAccessKeysTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addShopMasterData(db());
        addPayment();
        signInAdministrator(db());
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
        QObject::connect(qApp, &QApplication::focusChanged, &m_watch, [this](QWidget*, QWidget* now) {
            if (qobject_cast<QMenuBar*>(now))
                ++m_menuBarFocused;
        });
    }
    void TearDown() override
    {
        m_bus.reset();
        m_host.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    // A cash payment, so that the trial balance has figures to draw.
    void addPayment()
    {
        settings::loadAppSettings(db(), QDate::currentDate());
        const settings::AppSettings& s = settings::appSettings();
        accounts::VoucherDraft draft;
        draft.date = s.gWorkDate;
        draft.sessionId = s.gSessionID;
        draft.shownNumber = QStringLiteral("1");
        draft.rows = {{130002, QString(), 250, accounts::Side::Dr, QString()}};
        accounts::VoucherSaveContext context;
        context.numbering = accounts::NumberingScope{s.gSessionID, s.gNextVNo, s.gWorkDate};
        context.cash = {s.gCash, s.gAddEachDetailEntryInAccountVouchers};
        accounts::VoucherStore(db(), accounts::voucherKind(accounts::VoucherKind::CashPayment)).saveNew(draft, context);
    }

    static QWindow* window() { return QGuiApplication::focusWindow(); }
    void answer()
    {
        if (m_bus)
            m_bus->answerHeldKeys();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ASSERT_NE(window(), nullptr);
        QTest::keyClick(window(), k, mods);
        answer();
    }

    // Alt and a letter; a quick hand often lets go of Alt before the letter.
    void accessKey(Qt::Key letter, bool altLetGoFirst)
    {
        QWindow* w = window();
        ASSERT_NE(w, nullptr);
        QTest::keyPress(w, letter, Qt::AltModifier);   // Alt down, then the letter
        if (altLetGoFirst) {
            QTest::keyRelease(w, Qt::Key_Alt);
            QTest::keyRelease(w, letter);
        } else {
            QTest::keyRelease(w, letter, Qt::AltModifier);   // the letter, then Alt
        }
        answer();
    }

    QMenuBar* menuBar() const { return m_host->main().smartMenu(); }

    std::unique_ptr<ListeningAccessibilityBus> m_bus;
    std::unique_ptr<MenuHost> m_host;
    QObject m_watch;
    int m_menuBarFocused = 0;

public:
    struct AccessKeyCase {
        const char* menuKey;
        Qt::Key letter;
        const char* what;
        bool asksToCancel;
    };
};

using AccessKeyCase = ListenedAccessKeysTest::AccessKeyCase;

// Whichever hand lets go first, the access key does its work and the
// keyboard stays in the screen: the menu bar never takes it, the next Tab
// walks the screen's controls, Esc leaves the screen.
TEST_P(ListenedAccessKeysTest, AnAccessKeyNeverLeavesTheKeyboardInTheMenuBar)
{
    m_bus = std::make_unique<ListeningAccessibilityBus>();
    const AccessKeyCase cases[] = {
        {"mnuRptAcc_TrialBalance", Qt::Key_W, "trial balance, Alt+W (Show)", false},
        {"mnuAccCPV", Qt::Key_N, "cash payment voucher, Alt+N (New)", true},
        {"mnuItemsInfo", Qt::Key_N, "item screen, Alt+N (New)", true},
    };
    for (const AccessKeyCase& c : cases) {
        for (const bool altLetGoFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (altLetGoFirst ? ", Alt let go first" : ", letter let go first"));
            ScriptedMessages boxes;
            QPointer<QWidget> screen = m_host->open(QString::fromLatin1(c.menuKey));
            ASSERT_TRUE(screen) << boxes.lastText().toStdString();
            QTest::qWait(20);
            m_menuBarFocused = 0;

            accessKey(c.letter, altLetGoFirst);
            EXPECT_EQ(m_menuBarFocused, 0) << "the menu bar took the keyboard";
            EXPECT_EQ(menuBar()->activeAction(), nullptr);
            waitForButtonClick();
            EXPECT_EQ(menuBar()->activeAction(), nullptr);
            if (auto* record = qobject_cast<ui::RecordEntryScreen*>(screen.data()))
                EXPECT_EQ(record->mode(), ui::RecordEntryScreen::Add) << "New ran";
            else if (auto* report = qobject_cast<reports::ReportScreen*>(screen.data()))
                EXPECT_NE(report->shownReport(), nullptr) << "Show drew the report";
            else
                ADD_FAILURE() << "no record or report screen";
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(screen->isAncestorOf(focus)) << controlName(focus).toStdString();

            key(Qt::Key_Tab);
            focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(screen->isAncestorOf(focus)) << "Tab went to " << controlName(focus).toStdString();
            EXPECT_EQ(m_menuBarFocused, 0);
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

            if (c.asksToCancel) {
                boxes.answer(true);
                key(Qt::Key_Escape);
                ASSERT_EQ(boxes.boxes().size(), 1) << "Esc asks to cancel";
            }
            key(Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
        }
    }
    EXPECT_GT(m_bus->keysHeld(), 0) << "the keys went by way of the bus";
}

// Alt alone, pressed and let go with no key between, still puts the keyboard
// in the menu bar, listened to or not; Esc gives it back to the screen.
TEST_P(ListenedAccessKeysTest, AltAloneStillOpensTheMenuBar)
{
    for (const bool listened : {false, true}) {
        SCOPED_TRACE(listened ? "listened" : "not listened");
        if (listened)
            m_bus = std::make_unique<ListeningAccessibilityBus>();
        ScriptedMessages boxes;
        QPointer<QWidget> screen = m_host->open(QStringLiteral("mnuAccCPV"));
        ASSERT_TRUE(screen) << boxes.lastText().toStdString();
        QTest::qWait(20);
        QWidget* before = QApplication::focusWidget();
        ASSERT_TRUE(before && screen->isAncestorOf(before));

        key(Qt::Key_Alt);
        EXPECT_EQ(QApplication::focusWidget(), menuBar()) << controlName(QApplication::focusWidget()).toStdString();
        EXPECT_NE(menuBar()->activeAction(), nullptr);

        key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), before) << controlName(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(menuBar()->activeAction(), nullptr);
        ASSERT_TRUE(screen && screen->isVisible()) << "Esc in the menu bar leaves the screen open";
        key(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    }
}

// A menu title's access key typed fast, the letter before the bus has
// answered for the Alt: the menu it opens stays open when the late copy of
// that Alt comes; an Alt pressed once the menu shows still shuts it. On the
// main window alone, with the SMS Sender, which has a bar of its own, and the
// window menu of a screen by Alt+Minus.
TEST_P(ListenedAccessKeysTest, AMenuOpenedByItsTitlesAccessKeyStaysOpen)
{
    m_bus = std::make_unique<ListeningAccessibilityBus>();
    const struct {
        const char* menuKey;   // the screen open, none for ""
        Qt::Key key;
        const char* text;
    } cases[] = {{"", Qt::Key_G, "g"}, {"mnuSmsSender", Qt::Key_G, "g"}, {"mnuAccCPV", Qt::Key_Minus, "-"}};
    for (const auto& c : cases) {
        const char* menuKey = c.menuKey;
        SCOPED_TRACE(std::string(*menuKey ? menuKey : "main window") + ", Alt+" + c.text);
        ScriptedMessages boxes;
        QPointer<QWidget> screen;
        if (*menuKey) {
            screen = m_host->open(QString::fromLatin1(menuKey));
            ASSERT_TRUE(screen) << boxes.lastText().toStdString();
            QTest::qWait(20);
        }
        QWindow* w = window();
        ASSERT_NE(w, nullptr);
        // Alt, then the key 12 ms later: the bus still holds the Alt.
        const QString text = QString::fromLatin1(c.text);
        qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        qt_handleKeyEvent(w, QEvent::KeyPress, c.key, Qt::AltModifier, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, c.key, Qt::AltModifier, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu opened";
        if (c.key == Qt::Key_G)
            EXPECT_EQ(menu->title(), QStringLiteral("&General"));
        else
            EXPECT_EQ(menu.data(), m_host->activeWindow()->systemMenu());
        answer();
        QTest::qWait(50);
        EXPECT_TRUE(menu && menu->isVisible()) << "the menu shut on the late copy of its Alt";
        EXPECT_EQ(QApplication::activePopupWidget(), menu.data());

        key(Qt::Key_Alt);
        EXPECT_FALSE(menu && menu->isVisible()) << "an Alt pressed on the open menu shuts it";
        // The offscreen display gives no window the keyboard once a popup
        // shuts: the keys go to the main window's.
        QWindow* mainWindow = m_host->main().windowHandle();
        if (qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
            QTest::keyClick(mainWindow, Qt::Key_Escape);
            answer();
        }
        if (screen) {
            QTest::keyClick(mainWindow, Qt::Key_Escape);
            answer();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
        }
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    }
}

// A menu title's access key and the keys that walk on from it, typed faster
// than the bus answers: each menu a late key opens takes the keys typed
// after that key, as it does without a listener. Right from General opens
// Inventory on its first entry, a second Right Accounts; Down moves one entry
// on, Enter runs it.
TEST_P(ListenedAccessKeysTest, KeysTypedFastAfterAnAccessKeyWalkTheMenusItOpens)
{
    const struct {
        QList<Qt::Key> after;   // after Alt+G
        const char* menuKey;    // the entry that runs
    } cases[] = {
        {{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "mnuPurchaseReturn"},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "mnuAccCRV"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "mnuRegionInfo"},
    };
    for (const auto& c : cases) {
        for (const bool listened : {false, true}) {
            SCOPED_TRACE(std::string(c.menuKey) + (listened ? ", listened" : ", not listened"));
            m_bus.reset();
            if (listened)
                m_bus = std::make_unique<ListeningAccessibilityBus>();
            ScriptedMessages boxes;
            // The offscreen display gives no window the keyboard once a
            // popup shuts: every key goes to the main window's.
            QWindow* w = m_host->main().windowHandle();
            qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
            qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
            qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
            qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
            for (const Qt::Key k : c.after) {
                qt_handleKeyEvent(w, QEvent::KeyPress, k, Qt::NoModifier);
                qt_handleKeyEvent(w, QEvent::KeyRelease, k, Qt::NoModifier);
            }
            if (listened)
                EXPECT_GT(m_bus->keysHeld(), 0) << "the keys went by way of the bus";
            answer();
            QTest::qWait(20);

            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is still open";
            const QString wanted = shell::screenKeyFor(QString::fromLatin1(c.menuKey), settings::appSettings());
            QPointer<QWidget> screen = m_host->main().openedScreen(wanted);
            ASSERT_TRUE(screen) << "no " << wanted.toStdString() << " opened; " << boxes.lastText().toStdString();
            QMdiSubWindow* active = m_host->activeWindow();
            ASSERT_NE(active, nullptr);
            EXPECT_TRUE(active->widget() == screen || active->widget()->isAncestorOf(screen))
                << "the active screen is " << active->widget()->objectName().toStdString();
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();

            // Nor does it give the main window its activation back.
            QApplication::setActiveWindow(&m_host->main());
            QTest::keyClick(w, Qt::Key_Escape);
            answer();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(screen && screen->isVisible()) << "Esc leaves the screen";
        }
    }
}

} // namespace
ORVEX_DB_TEST(ListenedAccessKeysTest);
} // namespace orvex::test
