#include "DbTest.h"
#include "ScreenDriver.h"
#include "ScriptedMessages.h"

#include "catalogue/CodeTitleScreen.h"
#include "catalogue/MasterDataScreens.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QLabel>

namespace orvex::test {
namespace {

using catalogue::CodeTitleScreen;
using ui::RecordEntryScreen;

class AreaScreenTest : public DbTest {
protected:
    qint64 region(const QString& name, int discontinue = 0)
    {
        return db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName, Discontinue) VALUES (?, ?, ?)"),
            {++m_regionCode, name, discontinue}, QStringLiteral("RegionID"));
    }

    void open(bool waitActive = true)
    {
        m_screen = std::make_unique<CodeTitleScreen>(db(), catalogue::areaScreen());
        m_ui.setScreen(m_screen.get());
        m_screen->show();
        if (!waitActive)
            return;
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    ui::DataCombo* chooser() const { return m_ui.child<ui::DataCombo>("dbc_Region"); }
    QLineEdit* title() const { return m_ui.box("txt_Title"); }

    void add(const QString& name)
    {
        m_ui.click("cmd_New");
        m_ui.type(title(), name);
        m_ui.click("cmd_New");
    }

    db::RecordSet area(const QString& name)
    {
        return db().query(QStringLiteral("SELECT AreaID, AreaCode, RegionID FROM Area WHERE AreaName = ?"), {name});
    }

    int m_regionCode = 0;
    std::unique_ptr<CodeTitleScreen> m_screen;
    ScreenDriver m_ui;
};

TEST_P(AreaScreenTest, WithoutRegionsTheScreenSaysSoAndCloses)
{
    ScriptedMessages boxes;
    open(false);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("No Region is Defined. Please First Make At least One Region."));
    QTest::qWait(10);
    QApplication::processEvents();
    EXPECT_FALSE(m_screen->isVisible());
}

// Codes count per region, names are unique within a region, and the region
// chosen at the save is the one written.
TEST_P(AreaScreenTest, AreasAreKeptWithinTheirRegion)
{
    const qint64 north = region(QStringLiteral("North"));
    const qint64 east = region(QStringLiteral("East"));
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral(" Area's Information"));
    EXPECT_EQ(chooser()->currentText(), QStringLiteral("East")) << "the first region by name";
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 0/0"));
    EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());

    add(QStringLiteral("Harbour"));
    add(QStringLiteral("Market"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(area(QStringLiteral("Market")).field(QStringLiteral("AreaCode")).toInt(), 2);
    EXPECT_EQ(area(QStringLiteral("Market")).field(QStringLiteral("RegionID")).toLongLong(), east);
    EXPECT_EQ(m_ui.grid()->rows(), 3);
    EXPECT_EQ(m_ui.grid()->textMatrix(2, 1), QStringLiteral("2")) << "the code column";

    // The same name again in this region is refused, in any letter case.
    add(QStringLiteral(" market "));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Area Name or Title Already Exists"));
    boxes.answer(true);
    m_ui.click("cmd_Close");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
    EXPECT_EQ(QApplication::focusWidget(), chooser()) << "after a cancel the region chooser has the focus";

    // Typed text that names no region changes nothing and goes when the
    // chooser is left.
    QTest::keyClicks(chooser(), QStringLiteral("Nowhere"));
    EXPECT_EQ(m_ui.grid()->rows(), 3);
    m_ui.button("cmd_New")->setFocus();
    EXPECT_EQ(chooser()->currentText(), QString());
    chooser()->setBoundValue(east);

    // Another region starts at code 1 and takes the same name.
    chooser()->setBoundValue(north);
    EXPECT_EQ(m_ui.grid()->rows(), 1);
    add(QStringLiteral("Market"));
    EXPECT_EQ(boxes.boxes().size(), 2) << boxes.lastText().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AreaCode FROM Area WHERE RegionID = ?"), {north}).toInt(), 1);

    // Region changed after New: saved into the region chosen at the save, with
    // a code free there, and the list follows it.
    m_ui.click("cmd_New");
    EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("2"));
    chooser()->setBoundValue(east);
    m_ui.type(title(), QStringLiteral("Fort"));
    m_ui.click("cmd_New");
    EXPECT_EQ(area(QStringLiteral("Fort")).field(QStringLiteral("RegionID")).toLongLong(), east);
    EXPECT_EQ(area(QStringLiteral("Fort")).field(QStringLiteral("AreaCode")).toInt(), 3);
    EXPECT_EQ(title()->text(), QStringLiteral("Fort"));
    EXPECT_EQ(m_screen->statusText(), QStringLiteral("Record(s) : 3/3"));

    // Moving an area to another region while editing gives it a code free there.
    boxes.answer(true);
    m_ui.click("cmd_Edit");
    chooser()->setBoundValue(north);
    m_ui.click("cmd_New");
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Browse);
    EXPECT_EQ(area(QStringLiteral("Fort")).field(QStringLiteral("RegionID")).toLongLong(), north);
    EXPECT_EQ(area(QStringLiteral("Fort")).field(QStringLiteral("AreaCode")).toInt(), 2);
    EXPECT_EQ(title()->text(), QStringLiteral("Fort"));
    EXPECT_EQ(m_ui.grid()->rows(), 3) << "the list of the region the area went to";
}

// With every region discontinued no region is chosen: every area is listed,
// and a save is refused until a region is chosen.
// The region chooser lists the regions by name, letter case ignored, the
// discontinued left out.
TEST_P(AreaScreenTest, TheRegionsAreListedByNameWhateverTheirCase)
{
    region(QStringLiteral("south"));
    region(QStringLiteral("North"));
    region(QStringLiteral("central"), 1);
    region(QStringLiteral("East"));
    region(QStringLiteral("WEST"));
    region(QStringLiteral("east Side"));
    ScriptedMessages boxes;
    open();
    QStringList listed;
    for (int r = 0; r < chooser()->count(); ++r)
        listed << chooser()->itemText(r);
    EXPECT_EQ(listed, (QStringList{"East", "east Side", "North", "south", "WEST"}));
    EXPECT_EQ(chooser()->currentText(), QStringLiteral("East"));
}

TEST_P(AreaScreenTest, NoRegionChosen)
{
    const qint64 old = region(QStringLiteral("Old"), 1);
    db().exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (4, 'Dock', ?)"), {old});
    ScriptedMessages boxes;
    open();
    EXPECT_EQ(chooser()->count(), 0);
    EXPECT_FALSE(m_ui.button("cmd_Edit")->isEnabled());
    m_ui.click("cmd_New");
    EXPECT_EQ(m_ui.box("txt_Code")->text(), QStringLiteral("5"));
    m_ui.type(title(), QStringLiteral("Quay"));
    m_ui.click("cmd_New");
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Please Select a Valid Region"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Repetation Discouraged"));
    EXPECT_EQ(m_screen->mode(), RecordEntryScreen::Add);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Area")).toInt(), 1);
}

ORVEX_DB_TEST(AreaScreenTest);

} // namespace
} // namespace orvex::test
