#pragma once

#include "CodeTitleScreen.h"

namespace orvex::catalogue {

// The configurations of the code-and-title screens of the item catalogue.
CodeTitleScreenConfig categoryScreen();   // frm_CatInfo, Combos
CodeTitleScreenConfig regionScreen();     // frm_RegionInfo, Region
CodeTitleScreenConfig companyScreen();    // frm_CompanyInfo, Company
CodeTitleScreenConfig groupScreen();      // frm_GroupInfo1, Groups of Type 1
CodeTitleScreenConfig rackScreen();       // frm_RackInfo, Rack
CodeTitleScreenConfig areaScreen();       // frm_AreaInfo, Area within the chosen Region

} // namespace orvex::catalogue
