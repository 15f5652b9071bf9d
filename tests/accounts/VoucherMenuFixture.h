#pragma once

#include "MenuHost.h"
#include "SignedInLogin.h"
#include "VoucherFixture.h"

#include "accounts/AccountsScreens.h"
#include "settings/CurrentLogin.h"

#include <memory>

namespace orvex::test {

// The voucher book behind a main window of the accounts screens, the
// administrator signed in: the vouchers are opened by their menu keys.
class VoucherMenuTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
        m_menu = std::make_unique<MenuHost>(db(), &accounts::registerAccountsScreens);
    }
    void TearDown() override
    {
        m_menu.reset();
        settings::clearCurrentLogin();
        VoucherTest::TearDown();
    }

    std::unique_ptr<MenuHost> m_menu;
};

} // namespace orvex::test
