/*
 * Builds the settings of six code-and-title screens, one for each master table. The helper member
 * fills in what they share, deriving column names from a prefix, and each function then sets what
 * differs and returns the result by value. Nothing here reads the database: table names,
 * conditions and queries are only stored as data for the screen that receives the configuration.
 * The area screen departs furthest, since its records belong to a region picked in a chooser.
 */
#include "MasterDataScreens.h"

#include "platform/ui/ScreenParts.h"

namespace orvex::catalogue {

namespace {

// Relies on the tables naming their columns alike: prefix "Region" gives RegionID, RegionCode,
// RegionName and RegionNameUrdu. Table and prefix are separate because they can differ, as with
// Groups and GroupID. The noun goes into user-visible texts, so "Rack" gives the grid heading
// "Rack Name".
CodeTitleScreenConfig member(const QString& screen, const QString& caption, const QString& noun,
                             const QString& table, const QString& prefix, const QString& flag)
{
    CodeTitleScreenConfig config;
    config.screenName = screen;
    config.windowCaption = QLatin1Char(' ') + caption;
    config.heading = caption;
    config.table.table = table;
    config.table.key = prefix + QStringLiteral("ID");
    config.table.code = prefix + QStringLiteral("Code");
    config.table.name = prefix + QStringLiteral("Name");
    config.table.urduName = prefix + QStringLiteral("NameUrdu");
    config.table.flag = flag;
    config.table.setNoun(noun);
    config.gridNameHeader = noun + QStringLiteral(" Name");
    config.boxColour = ui::lightGreen();
    return config;
}

} // namespace

// Categories live in Combos with the prefix Combo, so the key is ComboID, and the flag column is
// Active where the other screens use Discontinue.
CodeTitleScreenConfig categoryScreen()
{
    CodeTitleScreenConfig config = member(QStringLiteral("frm_CatInfo"), QStringLiteral("Category Information"),
                                          QStringLiteral("Category"), QStringLiteral("Combos"),
                                          QStringLiteral("Combo"), QStringLiteral("Active"));
    config.flagBoxName = QStringLiteral("Chk_Active");
    config.flagCaption = QStringLiteral("Active");
    // The category choosers offer Active = 0: a ticked "Active" box stores 0,
    // and a new category starts ticked, so it is offered until unticked.
    config.flagTickedMeansZero = true;
    config.newFlagTicked = true;
    // The sale screens list categories of type 0.
    config.table.insertValues = {{QStringLiteral("Type"), 0}};
    return config;
}

// The region chooser in areaScreen lists rows with Discontinue = 0, so a region flagged here is no
// longer offered for areas.
CodeTitleScreenConfig regionScreen()
{
    CodeTitleScreenConfig config = member(QStringLiteral("frm_RegionInfo"), QStringLiteral("Regions Information"),
                                          QStringLiteral("Region"), QStringLiteral("Region"),
                                          QStringLiteral("Region"), QStringLiteral("Discontinue"));
    return config;
}

// The full item form fills its company chooser from this table with Discontinue = 0, so the flag
// decides whether a company can be picked there.
CodeTitleScreenConfig companyScreen()
{
    return member(QStringLiteral("frm_CompanyInfo"), QStringLiteral("Companies Information"),
                  QStringLiteral("Company"), QStringLiteral("Company"), QStringLiteral("Company"),
                  QStringLiteral("Discontinue"));
}

CodeTitleScreenConfig groupScreen()
{
    CodeTitleScreenConfig config = member(QStringLiteral("frm_GroupInfo1"), QStringLiteral("Item Groups Information"),
                                          QStringLiteral("Groups"), QStringLiteral("Groups"),
                                          QStringLiteral("Group"), QStringLiteral("Discontinue"));
    // The item screen offers only groups with Type = 1; this condition must stay equal to that
    // one, or groups kept here would not appear there.
    config.table.scope = {{QStringLiteral("Type"), 1}};
    return config;
}

CodeTitleScreenConfig rackScreen()
{
    return member(QStringLiteral("frm_RackInfo"), QStringLiteral("Racks Information"), QStringLiteral("Rack"),
                  QStringLiteral("Rack"), QStringLiteral("Rack"), QStringLiteral("Discontinue"));
}

CodeTitleScreenConfig areaScreen()
{
    CodeTitleScreenConfig config = member(QStringLiteral("frm_AreaInfo"), QStringLiteral("Area's Information"),
                                          QStringLiteral("Area"), QStringLiteral("Area"), QStringLiteral("Area"),
                                          QStringLiteral("Discontinue"));
    // The value is null because no region is known yet. The chooser below names the same RegionID
    // column, and the two must stay the same.
    config.table.scope = {{QStringLiteral("RegionID"), QVariant()}};
    config.table.checkCodeOnUpdate = false;
    config.table.gridByName = false;
    config.table.codeMissing = QStringLiteral(" Please Enter The Valid Area Code ");
    config.table.scopeMissing = QStringLiteral("Please Select a Valid Region");
    config.flagLastInTabOrder = true;
    config.codeLabelName = QStringLiteral("Label5");
    config.codeLabel = QStringLiteral("Area Code :");
    config.titleLabelName = QStringLiteral("lbl_TerminalCode");
    config.titleLabel = QStringLiteral("Area Name :");
    config.urduLabelName = QStringLiteral("Label2");
    config.urduLabel = QStringLiteral("Area Name Urdu :");
    config.titleMaxLength = 30;
    config.urduMaxLength = 50;
    config.gridKeyHeader = QStringLiteral("ID");
    config.gridShowsCode = true;
    config.gridNameWidth = 5000;
    config.texts.editValidationTitle = QStringLiteral("Out of Bound");
    config.options.gridRefillRows = 15;
    config.options.gridInsertRows = 15;
    // RegionName and RegionID must remain among the columns of listQuery, as one is displayed and
    // the other bound. The count has no Discontinue condition, so it differs from the list: with
    // two regions, both discontinued, it gives 2 while the list is empty.
    ScopeChooser chooser;
    chooser.column = QStringLiteral("RegionID");
    chooser.comboName = QStringLiteral("dbc_Region");
    chooser.labelName = QStringLiteral("lbl_TerminalName");
    chooser.labelCaption = QStringLiteral("Region Name :");
    chooser.listQuery =
        QStringLiteral("SELECT RegionID, RegionName FROM Region WHERE Discontinue = 0");
    chooser.listField = QStringLiteral("RegionName");
    chooser.boundColumn = QStringLiteral("RegionID");
    chooser.countQuery = QStringLiteral("SELECT COUNT(*) FROM Region");
    chooser.noneDefined = QStringLiteral("No Region is Defined. Please First Make At least One Region.");
    config.chooser = chooser;
    return config;
}

} // namespace orvex::catalogue
