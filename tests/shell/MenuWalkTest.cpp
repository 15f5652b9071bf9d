#include "AccessibleNames.h"
#include "DbTest.h"
#include "MenuHost.h"
#include "ButtonClickWait.h"
#include "ScreenFit.h"
#include "ShopMasterData.h"
#include "ScriptedMessages.h"
#include "VisibleFocus.h"

#include "common/MenuTable.h"
#include "platform/appshell/AppShell.h"
#include "platform/db/ProcessConnection.h"
#include "platform/report/ShowInViewer.h"
#include "platform/ui/ScreenFont.h"
#include "platform/ui/ScreenFrame.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "shell/AllScreens.h"
#include "shell/ScreenVariants.h"
#include "shell/Startup.h"
#include "shell/frmSplash.h"
#include "shell/frm_Main.h"
#include "platform/report/ReportViewerControl.h"
#include "shell/frm_ReportViewer.h"
#include "trade/TradeDocumentScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {
namespace {

using shell::frm_Main;

// The entries the menu gives no command: they stay disabled.
const QStringList kNoCommand{QStringLiteral("mnuRptGroupStockSummary"), QStringLiteral("mnuWinPwdChange")};

// The entries that open nothing in an empty shop but say what to make first:
// the areas (a region), the items (a group), the trade documents and the
// item tools (salesmen and items).
const QStringList kNeedMasterData{
    QStringLiteral("mnuAreaInfo"),        QStringLiteral("mnuItemsInfo"),        QStringLiteral("mnuPurchaseInvoice"),
    QStringLiteral("mnuPurchaseReturn"),  QStringLiteral("mnuSaleOrder"),        QStringLiteral("mnuSaleInvoice"),
    QStringLiteral("mnuSaleReturn"),      QStringLiteral("mnuStockIssue"),       QStringLiteral("mnuStockReceive"),
    QStringLiteral("mnuItemsRateUpdater"), QStringLiteral("mnuItemRateView"),    QStringLiteral("mnuItemTransferData")};

// The menu walked by a new administrator on the real screens, in a main
// window the size of a maximised one on a 1024x768 display.
class MenuWalkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_desktopFont = QApplication::font();
        QSettings().remove(QStringLiteral("Options/ShowMyToolBar"));
        settings::setAppSettings({});
        ui::ScreenRegistry& registry = ui::ScreenRegistry::instance();
        const QStringList before = registry.keys();
        shell::registerAllScreens(registry);
        for (const QString& key : registry.keys()) {
            if (!before.contains(key))
                m_added << key;
        }
        m_shell = std::make_unique<appshell::AppShell>();
        m_shell->setOpener([this] { return database().connect(); });
        m_main = std::make_unique<frm_Main>();
        m_splash = std::make_unique<shell::frmSplash>();
    }

    void TearDown() override
    {
        m_main.reset();
        m_splash.reset();
        m_shell.reset();
        report::setReportViewerOpener({});
        for (const QString& key : std::as_const(m_added))
            ui::ScreenRegistry::instance().remove(key);
        settings::setAppSettings({});
        QApplication::setFont(m_desktopFont);
        DbTest::TearDown();
    }

    // The desktop gives its own font from the start: the main window is
    // built again under it.
    void underDesktopFont(const QFont& font)
    {
        m_main.reset();
        m_splash.reset();
        QApplication::setFont(font);
        ASSERT_EQ(QFontInfo(font).family(), font.family()) << "the font is installed";
        m_main = std::make_unique<frm_Main>();
        m_splash = std::make_unique<shell::frmSplash>();
    }

    // The first start: the administrator's password, then the login.
    void startAsAdministrator()
    {
        ASSERT_TRUE(shell::startApplication(*m_shell, *m_main, *m_splash, QString(), [] {}));
        const auto fill = [](const char* dialog, const QList<std::pair<const char*, QString>>& fields) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1StringView(dialog) || !w->isVisible())
                    continue;
                for (const auto& [name, text] : fields)
                    w->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
                w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                return true;
            }
            return false;
        };
        ASSERT_TRUE(fill("frm_SetAdminPassword", {{"txtLoginName", QStringLiteral("Admin")},
                                                  {"txtPassword", QStringLiteral("secret")},
                                                  {"txtConfirmPassword", QStringLiteral("secret")}}));
        ASSERT_TRUE(fill("frm_Login", {{"txtUserName", QStringLiteral("Admin")}, {"txtPassword", QStringLiteral("secret")}}));
        ASSERT_TRUE(m_main->isVisible());
        m_main->showNormal();
        m_main->resize(kMaximisedMainWindow);
        QApplication::setActiveWindow(m_main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    }

    void addMasterData() { addShopMasterData(db()); }

    QWidget* open(const QString& key)
    {
        runMenuEntry(*m_main, key);
        // The screens' own first moves run: a report screen maximises itself,
        // a screen that finds nothing to work on says so and closes.
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_main->openedScreen(shell::screenKeyFor(key, settings::appSettings()));
    }

    bool isOpen(const QString& key) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_main->openedScreen(shell::screenKeyFor(key, settings::appSettings())) != nullptr;
    }

    // The screen lies whole inside the work area, with no scroll area of its
    // own, every control of its Tab ring in sight, every caption whole and
    // every grid and list showing several lines, and a control of it has the
    // focus. A trade document also shows every caption, box and button uncut
    // and apart.
    void expectFitsWithFocus(QWidget* screen)
    {
        QMdiSubWindow* sub = ui::subWindowOf(screen);
        ASSERT_NE(sub, nullptr);
        const QRect workspace(QPoint(0, 0), m_main->mdiArea()->maximumViewportSize());
        EXPECT_TRUE(workspace.contains(sub->geometry()))
            << "window " << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x"
            << sub->height() << " in " << workspace.width() << "x" << workspace.height();
        QApplication::processEvents();
        EXPECT_EQ(notShownWhole(m_main->mdiArea(), screen), QStringList()) << screen->objectName().toStdString();
        if (qobject_cast<trade::TradeDocumentScreen*>(screen)) {
            EXPECT_EQ(cutOrOverlapping(screen), QStringList()) << screen->objectName().toStdString();
        }
        // Every caption shows its whole line, its access key underlined.
        EXPECT_EQ(captionsBelowTheirLine(screen), QStringList()) << screen->objectName().toStdString();
        // Every code or number box reads back a code as long as it takes, up
        // to thirteen places; a style list shows its longest entry.
        EXPECT_EQ(narrowCodeBoxes(screen), QStringList()) << screen->objectName().toStdString();
        EXPECT_EQ(cutStyleLists(screen), QStringList()) << screen->objectName().toStdString();
        EXPECT_EQ(listsShowingFewLines(screen), QStringList()) << screen->objectName().toStdString();
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != screen && screen->isAncestorOf(focus))
            << "focus on " << (focus ? focus->objectName().toStdString() : std::string("nothing"));
    }

    // Walks every entry. With `master` false (an empty shop) an entry may
    // refuse with what must be made first; otherwise every screen opens.
    // Each screen opened is left by Esc, opened again by the same entry and
    // left by Ctrl+F4.
    void walk(bool master)
    {
        ScriptedMessages boxes;
        int opened = 0;
        QStringList refused;
        for (const common::MenuEntry& entry : common::menuTable()) {
            if (entry.kind != common::MenuKind::Item)
                continue;
            const QString key = entry.keyText();
            SCOPED_TRACE(key.toStdString());
            QAction* action = m_main->menuAction(key);
            m_main->updateCommandStates();
            const QStringList screens = common::commandScreens(key);
            if (kNoCommand.contains(key)) {
                EXPECT_FALSE(action->isEnabled());
                continue;
            }
            EXPECT_TRUE(action->isEnabled());
            if (screens.isEmpty())
                continue;   // a command of the main window itself (log off, window arrangement, ...)

            boxes.clear();
            QWidget* screen = open(key);
            if (!screen) {
                ASSERT_FALSE(master) << "did not open: " << boxes.lastText().toStdString();
                ASSERT_EQ(boxes.boxes().size(), 1);
                static const QRegularExpression whatToMake(QStringLiteral("^No \\w+ is +Defined\\. Please First Make"));
                EXPECT_TRUE(whatToMake.match(boxes.lastText()).hasMatch()) << boxes.lastText().toStdString();
                refused << key;
                continue;
            }
            ++opened;
            if (master)
                EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
            expectFitsWithFocus(screen);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(isOpen(key)) << "Esc";
            // Closed, the same entry opens it again; Ctrl+F4 leaves it too.
            boxes.clear();
            screen = open(key);
            ASSERT_NE(screen, nullptr) << "again";
            expectFitsWithFocus(screen);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
            EXPECT_FALSE(isOpen(key)) << "Ctrl+F4";
            EXPECT_EQ(m_main->mdiArea()->subWindowList().size(), 0);
        }
        EXPECT_EQ(refused, master ? QStringList() : kNeedMasterData);
        EXPECT_EQ(opened + refused.size(), 72) << "every screen command was walked";
    }

    // Opens the screen of every entry that has one by the entry, checks it,
    // and leaves it by Esc.
    void eachScreenOpenedAndLeft(const ScriptedMessages& boxes, const std::function<void(QWidget*)>& check)
    {
        for (const common::MenuEntry& entry : common::menuTable()) {
            const QString key = entry.keyText();
            if (entry.kind != common::MenuKind::Item || kNoCommand.contains(key) || common::commandScreens(key).isEmpty())
                continue;
            SCOPED_TRACE(key.toStdString());
            QWidget* screen = open(key);
            ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
            check(screen);
            keyToWindow(Qt::Key_Escape);
            EXPECT_FALSE(isOpen(key)) << "Esc";
        }
    }

    QFont m_desktopFont;
    std::unique_ptr<appshell::AppShell> m_shell;
    std::unique_ptr<frm_Main> m_main;
    std::unique_ptr<shell::frmSplash> m_splash;
    QStringList m_added;
};

TEST_P(MenuWalkTest, EveryRegisteredScreenHasItsMenuCommand)
{
    EXPECT_EQ(shell::unreachableScreens(ui::ScreenRegistry::instance()), QStringList());
    ui::ScreenRegistry::instance().add(QStringLiteral("mnuSaleOrder"), [] { return new QWidget; });
    EXPECT_EQ(shell::unreachableScreens(ui::ScreenRegistry::instance()), QStringList{QStringLiteral("mnuSaleOrder")})
        << "a menu key is no screen name";
    ui::ScreenRegistry::instance().remove(QStringLiteral("mnuSaleOrder"));
}

TEST_P(MenuWalkTest, OnAnEmptyShopEveryEntryOpensItsScreenOrSaysWhatToMakeFirst)
{
    startAsAdministrator();
    walk(false);
}

TEST_P(MenuWalkTest, WithMasterDataEveryEntryOpensFitsAndIsLeftByKeys)
{
    addMasterData();
    startAsAdministrator();
    walk(true);
}

// Boxes and the names their captions give them: without the access key's
// "&" and the closing ":".
const struct {
    const char* screen;
    const char* box;
    const char* name;
} kCaptionNames[] = {
    {"frm_SalesInvoice", "dbc_Account", "Customer Party Name"},
    {"frm_SalesInvoice", "txt_Remarks", "Remarks"},
    {"frm_SalesInvoice", "txt_BillNo", "Bill No / Bilty No"},
    {"frm_SalesInvoice", "dbc_Trans", "Transporter Name"},
    {"frm_SalesInvoice", "txt_NetAmount", "Net Amount"},
    {"frm_SalesReturn", "txt_SVNo", "SV.No"},
    {"frm_SalesInvoice3", "txt_BillNo", "Ref. No"},
    {"frm_SalesInvoice3", "txt_CustomerName", "Patient Name"},
    {"frm_SalesInvoice3", "txt_FatherName", "Father Name"},
    {"frm_SalesInvoice3", "dbc_Cat", "Category"},
    {"frm_SalesInvoice4", "txt_BillNo", "Ref. No"},
    {"frm_SalesInvoice4", "dbc_Cat", "Category"},
};

// A screen reader names every box of every screen by its caption: each
// screen the menu opens, and each trade document in each variant the
// settings choose, while browsing and with its entry line open.
TEST_P(MenuWalkTest, EveryBoxOfEveryScreenIsNamedByItsCaption)
{
    addMasterData();
    startAsAdministrator();
    ScriptedMessages boxes;
    const auto expectNamed = [](QWidget* screen) {
        EXPECT_EQ(unnamedBoxes(screen), QStringList()) << screen->objectName().toStdString();
        // A caption tied to a box stands beside it or above it.
        EXPECT_EQ(captionsAwayFromTheirBoxes(screen), QStringList()) << screen->objectName().toStdString();
    };
    eachScreenOpenedAndLeft(boxes, expectNamed);
    using S = settings::AppSettings;
    const struct {
        const char* menuKey;
        int variants;
        std::function<void(S&, int)> choose;
    } documents[] = {
        {"mnuSaleInvoice", 4, [](S& s, int v) { s.gDefaultSaleVoucher = v; }},
        {"mnuSaleReturn", 4, [](S& s, int v) { s.gDefaultSaleVoucher = v; }},
        {"mnuPurchaseInvoice", 3, [](S& s, int v) { s.gDefaultPurchaseVoucher = v; }},
        {"mnuPurchaseReturn", 2, [](S& s, int v) { s.gDefaultPurchaseVoucher = v; }},
        {"mnuSaleOrder", 1, [](S&, int) {}},
        {"mnuStockReceive", 1, [](S&, int) {}},
        {"mnuStockIssue", 1, [](S&, int) {}},
    };
    for (const auto& [menuKey, count, choose] : documents) {
        for (int variant = 0; variant < count; ++variant) {
            S s = settings::appSettings();
            choose(s, variant);
            settings::setAppSettings(s);
            const QString key = QString::fromLatin1(menuKey);
            SCOPED_TRACE(key.toStdString() + " " + std::to_string(variant));
            QWidget* screen = open(key);
            ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
            expectNamed(screen);
            keyToWindow(Qt::Key_N, Qt::AltModifier);
            waitForButtonClick();
            expectNamed(screen);
            for (const auto& [screenName, box, name] : kCaptionNames) {
                if (screen->objectName() != QLatin1String(screenName))
                    continue;
                auto* named = screen->findChild<QWidget*>(QString::fromLatin1(box));
                ASSERT_NE(named, nullptr) << box;
                EXPECT_EQ(named->accessibleName(), QString::fromLatin1(name)) << box;
            }
            boxes.answer(true);
            keyToWindow(Qt::Key_C, Qt::AltModifier);
            waitForButtonClick();
            keyToWindow(Qt::Key_Escape);
            ASSERT_FALSE(isOpen(key)) << boxes.lastText().toStdString();
        }
    }
}

// A screen reader names every list, grid and tree of every screen: by the
// caption tied to it, or by the screen's title.
TEST_P(MenuWalkTest, EveryListOfEveryScreenHasAName)
{
    addMasterData();
    startAsAdministrator();
    ScriptedMessages boxes;
    eachScreenOpenedAndLeft(boxes, [](QWidget* screen) {
        EXPECT_EQ(unnamedLists(screen), QStringList()) << screen->objectName().toStdString();
    });
    QWidget* regions = open(QStringLiteral("mnuRegionInfo"));
    ASSERT_NE(regions, nullptr);
    auto* list = regions->findChild<QWidget*>(QStringLiteral("Grid"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), QStringLiteral("Regions Information list"));
    keyToWindow(Qt::Key_Escape);
}

// The screens are measured in the program's own font: a desktop whose font
// is of another family or larger leaves every screen whole.
TEST_P(MenuWalkTest, UnderTheDesktopsDejaVuSansOf11PointsEveryEntryOpensFitsAndIsLeftByKeys)
{
    addMasterData();
    underDesktopFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    startAsAdministrator();
    walk(true);
}

TEST_P(MenuWalkTest, UnderTheDesktopsLiberationSansOf10PointsEveryEntryOpensFitsAndIsLeftByKeys)
{
    addMasterData();
    underDesktopFont(QFont(QStringLiteral("Liberation Sans"), 10));
    startAsAdministrator();
    walk(true);
}

// Without the program's own font the screens are measured in the face that
// stands in for it, which fontconfig chooses as the program starts: the walk
// runs again in this test program started with Noto Sans hidden from it.
TEST_P(MenuWalkTest, WithoutNotoSansEveryEntryOpensFitsInTheFaceStandingInAndIsLeftByKeys)
{
    const QString noto = QStringLiteral("Noto Sans");
    if (QFontDatabase::hasFamily(noto)) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        const QString system = qEnvironmentVariable("FONTCONFIG_FILE", QStringLiteral("/etc/fonts/fonts.conf"));
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                    "<fontconfig>\n  <include ignore_missing=\"yes\">%1</include>\n"
                                    "  <selectfont><rejectfont><pattern><patelt name=\"family\"><string>%2</string>"
                                    "</patelt></pattern></rejectfont></selectfont>\n</fontconfig>\n")
                         .arg(system.toHtmlEscaped(), noto)
                         .toUtf8());
        config.close();
        const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess walk;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        walk.setProcessEnvironment(environment);
        walk.setProcessChannelMode(QProcess::MergedChannels);
        walk.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_color=no"),
                    QStringLiteral("--gtest_filter=%1.%2")
                        .arg(QString::fromUtf8(self->test_suite_name()), QString::fromUtf8(self->name()))});
        ASSERT_TRUE(walk.waitForFinished(600000));
        const QString output = QString::fromLocal8Bit(walk.readAll());
        EXPECT_EQ(walk.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
        return;
    }
    EXPECT_NE(QFontInfo(ui::screenFont()).family(), noto);
    addMasterData();
    startAsAdministrator();
    walk(true);
}

// In a main window smaller than the screens, every screen opened by its entry
// keeps its grids and lists several lines high, and its scroll area scrolls
// instead.
TEST_P(MenuWalkTest, InASmallMainWindowEveryListKeepsItsLines)
{
    addMasterData();
    startAsAdministrator();
    m_main->resize(640, 480);
    QApplication::processEvents();
    ScriptedMessages boxes;
    eachScreenOpenedAndLeft(boxes, [](QWidget* screen) {
        QApplication::processEvents();
        EXPECT_EQ(listsShowingFewLines(screen), QStringList()) << screen->objectName().toStdString();
    });
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Tiled with another screen by the Window menu's keys, a screen lower than
// its layout needs keeps that layout and scrolls, as in a small work area:
// the region print's boxes keep their height and the focused one is in view.
// Moving into its scroll area shows the screen again, which gives it no
// keyboard: the screen being worked keeps it.
TEST_P(MenuWalkTest, ATiledScreenKeepsItsLayoutAndScrolls)
{
    ScriptedMessages boxes;
    addMasterData();
    startAsAdministrator();
    QWidget* region = open(QStringLiteral("mnuRegionPrint"));
    ASSERT_NE(region, nullptr) << boxes.lastText().toStdString();
    QWidget* regions = open(QStringLiteral("mnuRegionInfo"));
    ASSERT_NE(regions, nullptr) << boxes.lastText().toStdString();

    ASSERT_NO_FATAL_FAILURE(runWindowMenuEntry(QStringLiteral("Tile Horizontal")));
    QTest::qWait(50);
    EXPECT_EQ(ui::screenOf(m_main->mdiArea()->activeSubWindow()), regions);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && regions->isAncestorOf(focus)) << controlName(focus).toStdString();

    // The region print brought to the front by its menu entry, then tiled.
    ASSERT_EQ(open(QStringLiteral("mnuRegionPrint")), region);
    ASSERT_NO_FATAL_FAILURE(runWindowMenuEntry(QStringLiteral("Tile Horizontal")));
    QTest::qWait(50);
    ASSERT_EQ(ui::screenOf(m_main->mdiArea()->activeSubWindow()), region);

    QMdiSubWindow* sub = ui::subWindowOf(region);
    ASSERT_NE(sub, nullptr);
    ASSERT_LT(sub->height(), m_main->mdiArea()->viewport()->height() * 2 / 3) << "tiled";
    const QSize least = region->minimumSizeHint();
    EXPECT_GE(region->height(), least.height());
    EXPECT_GE(region->width(), least.width());
    for (QWidget* box : region->findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)) && box->isVisibleTo(region) &&
            !qobject_cast<QComboBox*>(box->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            EXPECT_GE(box->height(), box->minimumSizeHint().height()) << controlName(box).toStdString();
    }
    auto* scroller = qobject_cast<QScrollArea*>(sub->widget());
    ASSERT_NE(scroller, nullptr) << "the screen scrolls in its window";
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && region->isAncestorOf(focus)) << controlName(focus).toStdString();

    // Tab walks the screen; the control it reaches is brought into view.
    for (int i = 0; i < 12; ++i) {
        keyToWindow(Qt::Key_Tab);
        QTest::qWait(5);
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && region->isAncestorOf(at));
        const QRect shown = scroller->viewport()->rect();
        const QRect r(at->mapTo(scroller->viewport(), QPoint(0, 0)), at->size());
        EXPECT_TRUE(shown.contains(r) || r.height() > shown.height()) << controlName(at).toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// Every trade document screen, each variant the settings choose included,
// shows whole in the work area of a maximised main window: while browsing
// and with its entry line open for a new document.
TEST_P(MenuWalkTest, EveryTradeScreenShowsWholeWhileBrowsingAndEntering)
{
    addMasterData();
    startAsAdministrator();
    using S = settings::AppSettings;
    struct Case {
        const char* menuKey;
        std::function<void(S&)> set;
        const char* screen;
        // A line of the pack-and-loose screens has 18 columns, wider than the
        // window: their grid scrolls sideways inside itself.
        bool wholeLines = true;
    };
    const Case cases[] = {
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 0; }, "frm_SalesInvoice"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 1; }, "frm_SalesInvoice2", false},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 2; }, "frm_SalesInvoice3"},
        {"mnuSaleInvoice", [](S& s) { s.gDefaultSaleVoucher = 3; }, "frm_SalesInvoice4"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 0; }, "frm_SalesReturn"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 1; }, "frm_SalesReturn2", false},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 2; }, "frm_SalesReturn3"},
        {"mnuSaleReturn", [](S& s) { s.gDefaultSaleVoucher = 3; }, "frm_SalesReturn4"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 0; }, "frm_PurchaseInvoice"},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 1; }, "frm_PurchaseInvoice2", false},
        {"mnuPurchaseInvoice", [](S& s) { s.gDefaultPurchaseVoucher = 2; }, "frm_PurchaseInvoice3"},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 0; }, "frm_PurchaseReturn"},
        {"mnuPurchaseReturn", [](S& s) { s.gDefaultPurchaseVoucher = 1; }, "frm_PurchaseReturn2", false},
        {"mnuSaleOrder", [](S&) {}, "frm_SalesOrder"},
        {"mnuStockReceive", [](S&) {}, "frm_StockReceive"},
        {"mnuStockIssue", [](S&) {}, "frm_StockIssue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScriptedMessages boxes;
        S s = settings::appSettings();
        c.set(s);
        settings::setAppSettings(s);
        const QString key = QString::fromLatin1(c.menuKey);
        QWidget* screen = open(key);
        ASSERT_NE(screen, nullptr) << boxes.lastText().toStdString();
        ASSERT_EQ(screen->objectName(), QLatin1String(c.screen));
        expectFitsWithFocus(screen);

        keyToWindow(Qt::Key_N, Qt::AltModifier);
        waitForButtonClick();
        ASSERT_TRUE(screen->findChild<QWidget*>(QStringLiteral("txt_ItemCode"))->isVisible())
            << "no entry line: " << boxes.lastText().toStdString();
        expectFitsWithFocus(screen);
        if (c.wholeLines) {
            EXPECT_EQ(gridsPastTheirView(screen), QStringList());
        }

        // Cancel by the button's access key, then Esc closes.
        boxes.answer(true);
        keyToWindow(Qt::Key_C, Qt::AltModifier);
        waitForButtonClick();
        keyToWindow(Qt::Key_Escape);
        EXPECT_FALSE(isOpen(key));
    }
}

// Ctrl+W is Shut Down while a screen has the focus: the sub-window has no
// close key of its own to clash with it.
TEST_P(MenuWalkTest, CtrlWShutsDownWhileAScreenIsOpen)
{
    ScriptedMessages boxes;
    startAsAdministrator();
    ASSERT_NE(open(QStringLiteral("mnuRegionInfo")), nullptr);
    boxes.answer(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), "Are You Sure You Want to Exit.....");
    EXPECT_TRUE(isOpen(QStringLiteral("mnuRegionInfo")));
}

// The SMS gateway's own menu is reached by keys in every window state: its
// entries' keys and F10, the gateway maximised as after the report viewer.
TEST_P(MenuWalkTest, TheGatewaysMenuWorksByKeysWhenMaximised)
{
    ScriptedMessages boxes;
    startAsAdministrator();
    QWidget* gateway = open(QStringLiteral("mnuSmsSender"));
    ASSERT_NE(gateway, nullptr);
    ui::subWindowOf(gateway)->showMaximized();
    QTest::qWait(20);

    auto* general = gateway->findChild<QMenu*>(QStringLiteral("mnuGeneral"));
    ASSERT_NE(general, nullptr);
    for (QAction* action : general->actions()) {
        if (action->objectName() == u"mnuMobileSeries")
            EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+M"))) << "shown beside the entry";
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(QApplication::activePopupWidget(), general);
    QTest::keyClick(general, Qt::Key_Escape);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    QWidget* series = m_main->openedScreen(QStringLiteral("frm_MobileSeries"));
    ASSERT_NE(series, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(m_main->openedScreen(QStringLiteral("frm_MobileSeries")), nullptr);

    m_main->mdiArea()->setActiveSubWindow(ui::subWindowOf(gateway));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_NE(m_main->openedScreen(QStringLiteral("frm_PortsInfo")), nullptr);
}

// A screen shows where its focus is at once, on a button as on the chart's
// tree, as the style draws it after a Tab: the clerk sees where Enter or
// Space lands before touching a key.
TEST_P(MenuWalkTest, AScreenShowsItsFocusAtOnce)
{
    ScriptedMessages boxes;
    addMasterData();
    startAsAdministrator();
    const struct {
        const char* menuKey;
        const char* focus;
    } cases[] = {{"mnuRegionInfo", "cmd_New"}, {"mnuGeneralCOA", "TV"}, {"mnuSalesmanInfo", "cmd_New"}};
    for (const auto& c : cases) {
        const char* key = c.menuKey;
        SCOPED_TRACE(key);
        // Each as the first screen of the day: no key has moved the focus yet.
        m_main->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QWidget* screen = open(QString::fromLatin1(key));
        ASSERT_NE(screen, nullptr);
        QWidget* control = QApplication::focusWidget();
        ASSERT_EQ(controlName(control), QString::fromLatin1(c.focus));
        ASSERT_TRUE(screen->isAncestorOf(control));
        QStyleOption option;
        option.initFrom(control);
        EXPECT_TRUE(option.state.testFlag(QStyle::State_HasFocus));
        EXPECT_TRUE(option.state.testFlag(QStyle::State_KeyboardFocusChange))
            << "the style leaves out the focus frame of " << controlName(control).toStdString();
        // What the clerk sees: the control looks different once the focus leaves it.
        QApplication::processEvents();
        const QImage focused = control->grab().toImage();
        keyToWindow(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), control);
        EXPECT_NE(control->grab().toImage(), focused) << controlName(control).toStdString() << " showed no focus";
        keyToWindow(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(isOpen(QString::fromLatin1(key)));
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

// A report printed from a screen opens in the viewer, where every control
// Tab stops at shows that it has the focus: the buttons, the zoom list and
// the page. So also in a main window too small for the viewer, where it
// opens in a scroll area.
TEST_P(MenuWalkTest, TheReportViewerShowsTheFocusAtEveryTabStop)
{
    ScriptedMessages boxes;
    addMasterData();
    startAsAdministrator();
    ASSERT_NE(open(QStringLiteral("mnuGeneralCOA")), nullptr);
    for (const QSize mainSize : {kMaximisedMainWindow, QSize(420, 320)}) {
        SCOPED_TRACE(std::to_string(mainSize.width()) + "x" + std::to_string(mainSize.height()));
        m_main->resize(mainSize);
        keyToWindow(Qt::Key_P, Qt::AltModifier);
        waitForButtonClick();
        QMdiSubWindow* sub = m_main->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        auto* viewer = qobject_cast<shell::frm_ReportViewer*>(ui::screenOf(sub));
        ASSERT_NE(viewer, nullptr) << boxes.lastText().toStdString();
        ASSERT_GT(viewer->CRViewer()->pageCount(), 0);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && viewer->isAncestorOf(focus)) << "focus on " << controlName(focus).toStdString();

        const std::vector<FocusStop> stops = tabRound();
        const QStringList names = stopNames(stops);
        EXPECT_EQ(unseenStops(stops), QStringList()) << names.join(QLatin1Char(' ')).toStdString();
        for (const char* name : {"cmd_Print", "cmd_Export", "cbo_Zoom", "ReportPreview"}) {
            EXPECT_TRUE(names.contains(QString::fromLatin1(name)))
                << name << ": " << names.join(QLatin1Char(' ')).toStdString();
        }

        // Esc goes back to the chart, whose Print opens the next preview.
        keyToWindow(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(m_main->mdiArea()->subWindowList().contains(sub));
        ASSERT_TRUE(isOpen(QStringLiteral("mnuGeneralCOA")));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
}

ORVEX_DB_TEST(MenuWalkTest);

} // namespace
} // namespace orvex::test
