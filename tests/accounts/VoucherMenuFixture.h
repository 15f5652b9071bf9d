#pragma once

#include "ButtonClickWait.h"
#include "MenuHost.h"
#include "SignedInLogin.h"
#include "VisibleFocus.h"
#include "VoucherFixture.h"

#include "accounts/AccountVoucherScreen.h"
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

    // The voucher its menu key opens, once it has taken the focus.
    accounts::AccountVoucherScreen* openVoucher(const QString& menuKey)
    {
        auto* screen = qobject_cast<accounts::AccountVoucherScreen*>(m_menu->open(menuKey));
        QTest::qWait(20);
        return screen;
    }

    // A key that presses a button (an access key, Esc) waits for the click.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyToWindow(key, modifiers);
        waitForButtonClick();
    }

    std::unique_ptr<MenuHost> m_menu;
};

} // namespace orvex::test
