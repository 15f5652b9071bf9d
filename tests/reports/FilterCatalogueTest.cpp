// The document and item filters of the report screens, driven from the
// keyboard: lists filled with what is in use, the areas following the region,
// the item code box and the item list following each other, the party box and
// list, and lookups that change nothing when closed.
#include "DocumentReportFixture.h"
#include "ScriptedSearchList.h"

#include "reports/FilterPanel.h"
#include "platform/ui/DataCombo.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace orvex::test {
namespace {

using reports::Filter;
using reports::FilterSpec;

// Builds one filter panel in a bare window, without a report screen around it. The tests type into
// child controls found by name and compare what the lists show and what read() returns.
class FilterCatalogueTest : public DocumentReportTest {
protected:
    void SetUp() override
    {
        DocumentReportTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so the rest of this one has
        // to be stopped here.
        if (IsSkipped())
            return;
        const qint64 south = db().insertReturningId(
            QStringLiteral("INSERT INTO Region (RegionCode, RegionName) VALUES (2, 'south')"), {},
            QStringLiteral("RegionID"));
        db().exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID) VALUES (1, 'Clifton', ?)"), {south});
        // A discontinued area in the same region as Clifton. The area list has to leave it out
        // both with the region chosen and without.
        db().exec(QStringLiteral("INSERT INTO Area (AreaCode, AreaName, RegionID, Discontinue) VALUES (2, 'Old', ?, 1)"),
                  {south});
        m_config.objectName = QStringLiteral("frm_test");
        const reports::Placement at{};
        m_config.filters = {
            {Filter::Region, at}, {Filter::Area, at}, {Filter::Group, at},
            {Filter::Item, at, {}, {}, false, false, false, true}, {Filter::ItemCode, at},
            FilterSpec{Filter::Party, at, at, {&settings::AppSettings::gCustomerParentAccount}},
            {Filter::NumberRange, at, at}, {Filter::Batch, at},
        };
        m_frame = std::make_unique<QWidget>();
        m_panel = std::make_unique<reports::FilterPanel>(db(), m_config, m_frame.get());
        m_panel->initialise();
        // Child controls of a hidden window do not take the focus, and the helpers below set it
        // before typing.
        m_frame->show();
    }

    template <class T> T* control(const char* name) { return m_frame->findChild<T*>(QString::fromLatin1(name)); }
    // Reads the entries in the order shown, so a comparison checks sorting as well as content.
    QStringList texts(const char* list)
    {
        QStringList shown;
        auto* c = control<ui::DataCombo>(list);
        for (int i = 0; i < c->count(); ++i)
            shown << c->itemText(i);
        return shown;
    }
    void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // Selects what the control holds and types over it (nothing: deletes it).
    void retype(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty text sends no key at all, so clearing needs Delete.
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }

    reports::ReportScreenConfig m_config;
    // Members are destroyed in reverse order, so the panel goes before the window it was built in.
    std::unique_ptr<QWidget> m_frame;
    std::unique_ptr<reports::FilterPanel> m_panel;
};

TEST_P(FilterCatalogueTest, ListsShowWhatIsInUseAndTheAreasFollowTheRegion)
{
    EXPECT_EQ(texts("dbc_Region"), (QStringList{"North", "south"}));
    EXPECT_EQ(texts("dbc_Area"), (QStringList{"Clifton", "Saddar"}));
    EXPECT_EQ(texts("dbc_Group"), (QStringList{"Grocery", "Toiletries"}));
    EXPECT_EQ(texts("dbc_AccountTitle"), (QStringList{"Ali Traders Saddar", "Bilal Store", "Cash Sale"}));

    // The area list is read straight after the last key, without leaving the region, so it must
    // follow the typing itself.
    type(control<ui::DataCombo>("dbc_Region"), QStringLiteral("south"));
    EXPECT_EQ(texts("dbc_Area"), QStringList{"Clifton"});
    retype(control<ui::DataCombo>("dbc_Region"), QString());
    EXPECT_EQ(texts("dbc_Area"), (QStringList{"Clifton", "Saddar"}));
    EXPECT_FALSE(m_panel->read().region);
}

TEST_P(FilterCatalogueTest, TheItemCodeAndTheItemListFollowEachOther)
{
    auto* code = control<QLineEdit>("txt_ItemCode");
    type(code, QStringLiteral("0008"));
    EXPECT_EQ(m_panel->read().item.key, tea());
    EXPECT_EQ(code->text(), QStringLiteral("0008"));   // never rewritten while typed in
    // A text that matches no item has to drop Tea, not keep the earlier choice.
    retype(code, QStringLiteral("x"));
    EXPECT_FALSE(m_panel->read().item);

    // The list follows the group and writes the code of its choice.
    type(control<ui::DataCombo>("dbc_Group"), QStringLiteral("Toiletries"));
    EXPECT_EQ(texts("dbc_Item"), QStringList{"Soap"});
    type(control<ui::DataCombo>("dbc_Item"), QStringLiteral("Soap"));
    EXPECT_EQ(m_panel->read().item.key, soap());
    // The choice replaces the x left in the box, and the code comes out without leading zeros.
    EXPECT_EQ(code->text(), QStringLiteral("7"));
}

TEST_P(FilterCatalogueTest, ThePartyBoxChoosesAndALookupClosedChangesNothing)
{
    auto* box = control<QLineEdit>("txt_AccountNo");
    auto* list = control<ui::DataCombo>("dbc_AccountTitle");
    type(box, QStringLiteral("130002"));
    EXPECT_EQ(m_panel->read().account, 130002);
    EXPECT_EQ(m_panel->read().accountText, QStringLiteral("Ali Traders Saddar"));
    retype(box, QStringLiteral("9"));   // a number outside the list chooses nothing
    EXPECT_FALSE(m_panel->read().account);

    ScriptedSearchList lookups;
    // A party is chosen first, so that closing the lookup has a choice to keep.
    retype(box, QStringLiteral("130003"));
    list->setFocus();
    lookups.close();
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(lookups.shownCount(), 1);
    EXPECT_EQ(m_panel->read().account, 130003);

    // The answer is scripted before F1 because the result is read right after the key. The picked
    // row is named by its AccountNo, and the box has to follow the list.
    lookups.pick(QStringLiteral("AccountNo"), 130002);
    QTest::keyClick(list, Qt::Key_F1);
    EXPECT_EQ(m_panel->read().account, 130002);
    EXPECT_EQ(box->text(), QStringLiteral("130002"));
}

ORVEX_DB_TEST(FilterCatalogueTest);

} // namespace
} // namespace orvex::test
