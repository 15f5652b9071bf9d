/*
 * Gives the screen registry a factory for each menu key of the catalogue. The code-and-title
 * screens share one class and differ in the configuration function passed to codeTitle, while the
 * two item keys open one class in two forms. Nothing is built at registration: a screen and its
 * configuration are made when the factory is called.
 */
#include "CatalogueScreens.h"

#include "CodeTitleScreen.h"
#include "ItemScreen.h"
#include "MasterDataScreens.h"
#include "platform/db/ProcessConnection.h"
#include "platform/ui/ScreenRegistry.h"

namespace orvex::catalogue {

namespace {

// Captures the function and not its result, so each screen opened gets a fresh configuration.
ui::ScreenRegistry::Factory codeTitle(CodeTitleScreenConfig (*config)())
{
    return [config] { return new CodeTitleScreen(db::processConnection(), config()); };
}

} // namespace

void registerCatalogueScreens(ui::ScreenRegistry& registry)
{
    registry.add(QStringLiteral("frm_CatInfo"), codeTitle(&categoryScreen));
    registry.add(QStringLiteral("frm_RegionInfo"), codeTitle(&regionScreen));
    registry.add(QStringLiteral("frm_CompanyInfo"), codeTitle(&companyScreen));
    registry.add(QStringLiteral("frm_GroupInfo1"), codeTitle(&groupScreen));
    registry.add(QStringLiteral("frm_RackInfo"), codeTitle(&rackScreen));
    registry.add(QStringLiteral("frm_AreaInfo"), codeTitle(&areaScreen));
    // The menu's item command opens one of the two by the DefaultItemForm setting.
    registry.add(QStringLiteral("frm_ItemsInfo"),
                 [] { return new ItemScreen(db::processConnection(), ItemForm::Simple); });
    registry.add(QStringLiteral("frm_ItemsInfo2"), [] { return new ItemScreen(db::processConnection(), ItemForm::Full); });
}

} // namespace orvex::catalogue
