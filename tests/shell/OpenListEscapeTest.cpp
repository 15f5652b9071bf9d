// Esc over an open drop-down, calendar or completion list, with the key
// delivered as the window system delivers it (to the window, through the
// shortcuts), on screens opened from the main window's menu.
#include "ButtonClickWait.h"
#include "DbTest.h"
#include "ListeningAccessibilityBus.h"
#include "MenuHost.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"
#include "VisibleFocus.h"

#include "platform/ui/FocusMovement.h"
#include "platform/ui/RecordEntryScreen.h"
#include "platform/ui/ScreenFrame.h"
#include "shell/AllScreens.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace orvex::test {
namespace {

class OpenListEscapeTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
        m_host = std::make_unique<MenuHost>(db(), [](ui::ScreenRegistry& r) { shell::registerAllScreens(r); });
    }
    void TearDown() override
    {
        m_bus.reset();
        m_host.reset();
        settings::clearCurrentLogin();
        DbTest::TearDown();
    }

    // The window the keyboard's keys go to: the open pop-up, which holds the
    // keyboard while it is open, or else the active window.
    static QWindow* keyWindow()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->windowHandle();
        return QGuiApplication::focusWindow();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWindow* window = keyWindow();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, k, mods);
        if (m_bus)
            m_bus->answerHeldKeys();
    }
    void tabTo(const QString& name)
    {
        for (int i = 0; i < 40 && focused() != name; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }
    static bool isOpen(const QPointer<QWidget>& screen)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return screen && screen->isVisible();
    }

public:
    // What the clerk opens and how: the screen's menu entry, an access key
    // pressed first (0: none), the control, the key that opens its list; and
    // where the screen's own Esc takes the focus when it does not leave.
    struct ListCase {
        const char* menuKey;
        char accessKey;
        const char* control;
        Qt::Key opener;
        Qt::KeyboardModifiers modifiers;
        const char* what;
        const char* escTarget = nullptr;
    };

protected:
    void escClosesTheListThenTheScreen(const ListCase& c);
    void escClosesTheCompletionListThenTheScreen();
    void escClosesTheZoomListThenTheViewer();

    std::unique_ptr<ListeningAccessibilityBus> m_bus;
    std::unique_ptr<MenuHost> m_host;
};

using ListCase = OpenListEscapeTest::ListCase;

const ListCase kListCases[] = {
    {"mnuRptAcc_TrialBalance", 0, "dbc_Session", Qt::Key_F4, Qt::NoModifier, "report list, F4"},
    {"mnuRptAcc_TrialBalance", 0, "cbo_Decimal", Qt::Key_Down, Qt::AltModifier, "report drop-down, Alt+Down"},
    {"mnuRptAcc_TrialBalance", 0, "dtp_From", Qt::Key_F4, Qt::NoModifier, "report date calendar, F4"},
    {"mnuRptSaleSummary", 0, "dbc_AccountTitle", Qt::Key_F4, Qt::NoModifier, "party list, F4"},
    {"mnuSecurityEmployeeInfo", 'N', "Cbo_LoginType", Qt::Key_F4, Qt::NoModifier, "record screen in New, F4"},
    {"mnuSecurityEmployeeInfo", 'N', "Cbo_LoginType", Qt::Key_Down, Qt::AltModifier,
     "record screen in New, Alt+Down"},
    {"mnuAccCPV", 'N', "dtp_Date", Qt::Key_F4, Qt::NoModifier, "voucher date calendar in New, F4"},
};

// The first Esc closes the open list alone: the screen stays, asks nothing,
// keeps its mode and the list keeps the focus. The next Esc is the screen's
// as always: a report screen closes, a record screen in New asks to cancel.
void OpenListEscapeTest::escClosesTheListThenTheScreen(const ListCase& c)
{
    SCOPED_TRACE(c.what);
    ScriptedMessages boxes;
    QPointer<QWidget> screen = m_host->open(QString::fromLatin1(c.menuKey));
    ASSERT_TRUE(screen) << boxes.lastText().toStdString();
    QTest::qWait(20);   // a report screen maximises itself
    auto* record = qobject_cast<ui::RecordEntryScreen*>(screen.data());
    if (c.accessKey) {
        key(Qt::Key(c.accessKey), Qt::AltModifier);
        waitForButtonClick();
    }
    const auto mode = record ? record->mode() : ui::RecordEntryScreen::Browse;
    tabTo(QString::fromLatin1(c.control));

    key(c.opener, c.modifiers);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list is open";
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list is closed";
    ASSERT_TRUE(isOpen(screen)) << "the screen stays";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    if (record) {
        EXPECT_EQ(record->mode(), mode);
    }
    EXPECT_EQ(focused(), QString::fromLatin1(c.control));

    if (c.escTarget) {
        key(Qt::Key_Escape);
        EXPECT_EQ(focused(), QString::fromLatin1(c.escTarget));
        ASSERT_TRUE(isOpen(screen));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
        boxes.answer(true);
        key(Qt::Key_C, Qt::AltModifier);   // Cancel
        waitForButtonClick();
        ASSERT_EQ(boxes.boxes().size(), 1);
        ASSERT_EQ(record->mode(), ui::RecordEntryScreen::Browse);
    } else if (record && record->mode() != ui::RecordEntryScreen::Browse) {
        boxes.answer(true);
        key(Qt::Key_Escape);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().front().kind, ScriptedMessages::Kind::Question);
        EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Cancel"))) << boxes.lastText().toStdString();
        ASSERT_TRUE(isOpen(screen));
        EXPECT_EQ(record->mode(), ui::RecordEntryScreen::Browse);
    }
    key(Qt::Key_Escape);
    EXPECT_FALSE(isOpen(screen)) << "the next Esc closes the screen";
}

TEST_P(OpenListEscapeTest, EscClosesTheOpenListAndOnlyTheNextEscTheScreen)
{
    for (const ListCase& c : kListCases)
        escClosesTheListThenTheScreen(c);
}

// The completion list of a typed party name closes alone as well.
void OpenListEscapeTest::escClosesTheCompletionListThenTheScreen()
{
    for (const auto& [number, title] : {std::pair{130002, "Ali Traders"}, std::pair{130003, "Ali Store"}})
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, Discontinue)"
                                 " SELECT ?, ?, AccountType, 'Detail', AccountNo, 3, 0 FROM Accounts"
                                 " WHERE AccountNo = 130000"),
                  {number, QString::fromLatin1(title)});
    ScriptedMessages boxes;
    QPointer<QWidget> screen = m_host->open(QStringLiteral("mnuRptSaleSummary"));
    ASSERT_TRUE(screen);
    QTest::qWait(20);
    tabTo(QStringLiteral("dbc_AccountTitle"));
    key(Qt::Key_A);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the completion list offers names";
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(isOpen(screen));
    EXPECT_EQ(focused(), QStringLiteral("dbc_AccountTitle"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(isOpen(screen));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// The report viewer's zoom list closes alone too, and the viewer goes back
// to the screen that printed only on the next Esc.
void OpenListEscapeTest::escClosesTheZoomListThenTheViewer()
{
    ScriptedMessages boxes;
    QPointer<QWidget> chart = m_host->open(QStringLiteral("mnuGeneralCOA"));
    ASSERT_TRUE(chart) << boxes.lastText().toStdString();
    key(Qt::Key_P, Qt::AltModifier);
    waitForButtonClick();
    QMdiSubWindow* sub = m_host->main().mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    QPointer<QWidget> viewer = qobject_cast<shell::frm_ReportViewer*>(ui::screenOf(sub));
    ASSERT_TRUE(viewer) << boxes.lastText().toStdString();
    tabTo(QStringLiteral("cbo_Zoom"));

    key(Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the zoom list is open";
    key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(isOpen(viewer)) << "the viewer stays";
    EXPECT_EQ(focused(), QStringLiteral("cbo_Zoom"));

    key(Qt::Key_Escape);
    EXPECT_FALSE(isOpen(viewer));
    EXPECT_TRUE(isOpen(chart));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    key(Qt::Key_Escape);
    EXPECT_FALSE(isOpen(chart));
}

TEST_P(OpenListEscapeTest, EscClosesTheCompletionListAndOnlyTheNextEscTheScreen)
{
    escClosesTheCompletionListThenTheScreen();
}

TEST_P(OpenListEscapeTest, EscClosesTheViewersZoomListAndOnlyTheNextEscTheViewer)
{
    escClosesTheZoomListThenTheViewer();
}

// An assistive program listening on the accessibility bus (one that only
// logs focus changes will do) makes every key reach the program twice: the
// window system's key, then a copy of it a moment later. A drop-down closes
// on the first, so the copy finds no open list; it still belongs to that
// list, never to the screen under it.
TEST_P(OpenListEscapeTest, EscClosesTheOpenListAloneWhileAnAssistiveProgramListens)
{
    const qint64 group = db().insertReturningId(
        QStringLiteral("INSERT INTO Groups (GroupCode, GroupName) VALUES (1, 'Soaps')"), {}, QStringLiteral("GroupID"));
    const qint64 company = db().insertReturningId(
        QStringLiteral("INSERT INTO Company (CompanyCode, CompanyName) VALUES (1, 'Brand')"), {},
        QStringLiteral("CompanyID"));
    const qint64 rack = db().insertReturningId(QStringLiteral("INSERT INTO Rack (RackCode, RackName) VALUES (1, 'Shelf')"),
                                               {}, QStringLiteral("RackID"));
    db().exec(QStringLiteral("INSERT INTO Items (ItemCode, ItemName, BarCode, InUnit, PRate, SRate, GroupID, CompanyID,"
                             " RackID) VALUES (1, 'Soap', 'S1', 1, 1, 1, ?, ?, ?)"),
              {group, company, rack});
    for (const auto& [number, title, parent] :
         {std::tuple{130004, "Bilal Traders", 130000}, std::tuple{240001, "Saleem", 240000}}) {
        db().exec(QStringLiteral("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature,"
                                 " ParentAccount, AccountLevel, Discontinue)"
                                 " SELECT ?, ?, AccountType, 'Detail', AccountNo, 3, 0 FROM Accounts"
                                 " WHERE AccountNo = ?"),
                  {number, QString::fromLatin1(title), parent});
    }
    m_bus = std::make_unique<ListeningAccessibilityBus>();

    const ListCase listened[] = {
        {"mnuRptItemStockSummary", 0, "dbc_Item", Qt::Key_F4, Qt::NoModifier, "stock summary item list, F4"},
        {"mnuItemsInfo", 'N', "dbc_Group", Qt::Key_F4, Qt::NoModifier, "item screen in New, group list, F4"},
        {"mnuSaleInvoice", 'N', "dbc_Account", Qt::Key_F4, Qt::NoModifier, "sale invoice in New, party list, F4",
         "txt_AddLess"},
    };
    for (const ListCase& c : kListCases)
        escClosesTheListThenTheScreen(c);
    for (const ListCase& c : listened)
        escClosesTheListThenTheScreen(c);
    escClosesTheCompletionListThenTheScreen();
    escClosesTheZoomListThenTheViewer();
    EXPECT_GT(m_bus->keysHeld(), 0) << "the keys went by way of the bus";
}

} // namespace
ORVEX_DB_TEST(OpenListEscapeTest);
} // namespace orvex::test
