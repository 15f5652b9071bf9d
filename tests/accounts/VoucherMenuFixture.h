#pragma once

#include "RecordMenuTest.h"
#include "VoucherFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "accounts/AccountsScreens.h"

namespace orvex::test {

// The voucher book behind a main window of the accounts screens, the
// administrator signed in: the vouchers are opened by their menu keys.
class VoucherMenuTest : public MenuSessionTest<VoucherTest> {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        if (IsSkipped())
            return;
        startMenu(&accounts::registerAccountsScreens);
    }

    // The voucher its menu key opens, once it has taken the focus.
    accounts::AccountVoucherScreen* openVoucher(const QString& menuKey)
    {
        auto* screen = qobject_cast<accounts::AccountVoucherScreen*>(m_menu->open(menuKey));
        QTest::qWait(20);
        return screen;
    }
};

} // namespace orvex::test
