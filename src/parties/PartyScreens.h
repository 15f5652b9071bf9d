#pragma once

#include "PartyRules.h"

#include "catalogue/CodeTitleScreen.h"

namespace orvex::ui {
class ScreenRegistry;
}

namespace orvex::parties {

// The party screen of a kind: frm_CustomerInfo, frm_SupplierInfo,
// frm_SalemanInfo or frm_TransInfo, a code-and-title screen over the
// accounts under the kind's parent. `parent` and `sessionId` are those in use.
catalogue::CodeTitleScreenConfig partyScreen(PartyKind kind, qint64 parent, qint64 sessionId);
// The same with the settings in use.
catalogue::CodeTitleScreenConfig partyScreen(PartyKind kind);

// Adds the four party screens under their menu keys.
void registerPartyScreens(ui::ScreenRegistry& registry);

} // namespace orvex::parties
