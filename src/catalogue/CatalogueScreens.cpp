#include "CatalogueScreens.h"

#include "CodeTitleScreen.h"
#include "ItemScreen.h"
#include "MasterDataScreens.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"

namespace orvex::catalogue {

namespace {

ui::ScreenRegistry::Factory codeTitle(CodeTitleScreenConfig (*config)())
{
    return [config] { return new CodeTitleScreen(db::processConnection(), config()); };
}

} // namespace

void registerCatalogueScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("mnuCategoryInfo"), codeTitle(&categoryScreen));
    registry.add(QStringLiteral("mnuRegionInfo"), codeTitle(&regionScreen));
    registry.add(QStringLiteral("mnuCompaniesInfo"), codeTitle(&companyScreen));
    registry.add(QStringLiteral("mnuGroupInfo1"), codeTitle(&groupScreen));
    registry.add(QStringLiteral("mnuRacksInfo"), codeTitle(&rackScreen));
    registry.add(QStringLiteral("mnuAreaInfo"), codeTitle(&areaScreen));
    // The menu's item command opens one of the two by the DefaultItemForm setting.
    registry.add(QStringLiteral("frm_ItemsInfo"),
                 [] { return new ItemScreen(db::processConnection(), ItemForm::Simple); });
    registry.add(QStringLiteral("frm_ItemsInfo2"), [] { return new ItemScreen(db::processConnection(), ItemForm::Full); });
}

} // namespace orvex::catalogue
