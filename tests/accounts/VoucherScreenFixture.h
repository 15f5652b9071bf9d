#pragma once

#include "ScreenDriver.h"
#include "ShownReports.h"
#include "SignedInLogin.h"
#include "VoucherFixture.h"

#include "accounts/AccountVoucherScreen.h"
#include "settings/RightsCheck.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include "ButtonClickWait.h"

namespace orvex::test {

// An account voucher screen on a seeded database, signed in as the
// administrator, with the reports it shows kept for the test.
class VoucherScreenTest : public VoucherTest, protected ScreenDriver {
protected:
    VoucherScreenTest() : ScreenDriver([this] { return static_cast<QWidget*>(m_screen.get()); }) {}

    void SetUp() override
    {
        VoucherTest::SetUp();
        if (IsSkipped())
            return;
        signInAsAdministrator(db());
        captureShownReports();
    }

    void TearDown() override
    {
        m_screen.reset();
        VoucherTest::TearDown();
    }

    void open(accounts::VoucherKind kind)
    {
        const accounts::VoucherKindConfig& config = accounts::voucherKind(kind);
        m_screen = std::make_unique<accounts::AccountVoucherScreen>(db(), config);
        settings::gateByRights(*m_screen, db(), config.menuKey);
        m_screen->show();
        m_screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    // The named control that holds the focus (a chooser for its inner text box).
    static QString focusedName()
    {
        for (QWidget* w = focused(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return {};
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, modifiers);
    }
    static void typeHere(const QString& text) { QTest::keyClicks(focused(), text); }
    // An access key: the button's click follows a moment later, as it shows pressed.
    void alt(char letter)
    {
        QTest::keyClick(m_screen.get(), Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier);
        waitForButtonClick();
    }
    QString text(const char* name) const { return box(name)->text(); }
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int c = 0; c < grid()->cols(); ++c)
            cells << grid()->textMatrix(row, c);
        return cells;
    }
    qint64 voucherId(const QString& voucherNo)
    {
        return db().scalar(QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherNo = ?"), {voucherNo}).toLongLong();
    }

    std::unique_ptr<accounts::AccountVoucherScreen> m_screen;
};

} // namespace orvex::test
