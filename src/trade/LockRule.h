#pragma once

// The lock rule is shared with the account vouchers: it lives in accounts/.
#include "accounts/LockRule.h"

namespace orvex::trade {

using accounts::EditPermission;
using accounts::LockFacts;
using accounts::editPermission;

} // namespace orvex::trade
