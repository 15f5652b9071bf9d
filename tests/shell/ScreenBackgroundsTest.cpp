/*
 * Creates each registered screen in turn and checks which background picture it shows. A screen's
 * object name decides the check: report screens need a filled picture label, the screens listed as
 * plain must have no picture key, and the others must match a table from object name to picture
 * key. The screens are built against a signed-in administrator, loaded settings and a process-wide
 * connection, all set up before the first one is created.
 */
#include "DbTest.h"
#include "ScriptedMessages.h"
#include "SignedInAdministrator.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/ScreenRegistry.h"
#include "settings/AppSettings.h"
#include "settings/CurrentLogin.h"
#include "shell/AllScreens.h"

#include <QLabel>
#include <QMap>
#include <QTest>

namespace orvex::test {
namespace {

// Every screen the menu opens shows the picture of the main window's picture
// list that it takes its background from.
class ScreenBackgroundsTest : public DbTest {
protected:
    // The process connection is a bare pointer to this fixture's database, so TearDown sets it
    // back to null before the base fixture's own TearDown runs.
    void SetUp() override
    {
        DbTest::SetUp();
        signInAdministrator(db());
        settings::loadAppSettings(db());
        db::setProcessConnection(&db());
        shell::registerAllScreens(m_registry);
    }
    void TearDown() override
    {
        settings::clearCurrentLogin();
        db::setProcessConnection(nullptr);
        DbTest::TearDown();
    }

    // A registry of the test's own, not the shared instance, so no keys have to be removed
    // afterwards.
    ui::ScreenRegistry m_registry;
};

TEST_P(ScreenBackgroundsTest, EveryScreenShowsItsPicture)
{
    // The keys are object names, not the menu keys the registry uses. A newly registered screen
    // needs a row here or a place in the plain list, unless its name starts with "frm_rpt_".
    const QMap<QString, QString> pictureOf{
        {"frmCompanyInfo", "formGraphicsMedium"},
        {"frm_ApplicationConfiguration", "reportGraphics"},
        {"frm_LoginInfo", "formGraphicsMedium3"},
        {"frm_SessionInfo", "formGraphicsMedium3"},
        {"frm_About", "formGraphicsMedium"},
        {"frm_RegistryConfigration", "formGraphicsMedium"},
        {"frm_BackUpDB", "formGraphicsSmall"},
        {"frm_RestoreDB", "formGraphicsLarge"},
        {"frm_HirearichalChartofAccounts", "reportGraphics"},
        {"frm_AccountsOpening", "reportGraphics"},
        {"frm_AccOpening", "formGraphicsLarge"},
        {"frm_AccountTransferData", "formGraphicsMedium"},
        {"frm_JournalVoucher", "reportGraphics"},
        {"frm_CashPaymentVoucher", "reportGraphics"},
        {"frm_CashReceiptVoucher", "reportGraphics"},
        {"frm_CatInfo", "reportGraphics"},
        {"frm_RegionInfo", "reportGraphics"},
        {"frm_CompanyInfo", "reportGraphics"},
        {"frm_GroupInfo1", "reportGraphics"},
        {"frm_RackInfo", "reportGraphics"},
        {"frm_AreaInfo", "reportGraphics"},
        {"frm_ItemsInfo", "reportGraphics"},
        {"frm_ItemsInfo2", "reportGraphics"},
        {"frm_SearchWindowSystem", "reportGraphics"},
        {"frm_CustomerInfo", "formGraphicsLarge2"},
        {"frm_SupplierInfo", "formGraphicsLarge2"},
        {"frm_SalemanInfo", "formGraphicsLarge2"},
        {"frm_TransInfo", "formGraphicsLarge2"},
        {"frm_SalesInvoice", "reportGraphics"},
        {"frm_SalesInvoice3", "reportGraphics"},
        {"frm_SalesInvoice4", "reportGraphics"},
        {"frm_SalesReturn", "reportGraphics"},
        {"frm_SalesReturn3", "reportGraphics"},
        {"frm_SalesReturn4", "reportGraphics"},
        {"frm_SalesInvoice2", "reportGraphics"},
        {"frm_SalesReturn2", "reportGraphics"},
        {"frm_PurchaseInvoice", "reportGraphics"},
        {"frm_PurchaseInvoice3", "reportGraphics"},
        {"frm_PurchaseReturn", "reportGraphics"},
        {"frm_PurchaseInvoice2", "reportGraphics"},
        {"frm_PurchaseReturn2", "reportGraphics"},
        {"frm_SalesOrder", "reportGraphics"},
        {"frm_RegionPrint", "reportGraphics"},
        {"frm_StockReceive", "reportGraphics"},
        {"frm_StockIssue", "reportGraphics"},
        {"frm_PortsInfo", "reportGraphics"},
        {"frm_PhoneBookInfo", "reportGraphics"},
        {"frm_ProductRatesInfo", "reportGraphics"},
        {"frm_ItemRateUpdater", "formGraphicsMedium"},
        {"frm_ProductTransferData", "formGraphicsMedium"},
        {"frm_BarCodePrint", "reportGraphics"},
        {"frm_SMSComposer", "reportGraphics"},
        {"frm_SMSComposer1", "reportGraphics"},
        {"frm_MobileSeries", "formGraphicsLarge"},
    };
    // Screens that show no background picture.
    const QStringList plain{QStringLiteral("frmCreateRightsObjects")};
    // Lives through the whole loop, so it is in place while the screens are being constructed.
    ScriptedMessages boxes;
    int screens = 0;
    for (const QString& key : m_registry.keys()) {
        SCOPED_TRACE(key.toStdString());
        // The pointer owns the screen and deletes it at the end of each turn, also when a branch
        // leaves early by continue.
        std::unique_ptr<QWidget> screen(m_registry.create(key));
        ASSERT_NE(screen, nullptr);
        const QString name = screen->objectName();
        // Counted before the branches, so report and plain screens add to the total as well.
        ++screens;
        // The report screens show the picture in the band over their filters.
        if (name.startsWith(QLatin1String("frm_rpt_"))) {
            auto* band = screen->findChild<QLabel*>(QStringLiteral("Img1"));
            ASSERT_NE(band, nullptr) << name.toStdString();
            EXPECT_FALSE(band->pixmap().isNull()) << name.toStdString();
            continue;
        }
        if (plain.contains(name)) {
            // An empty key is how a screen without a background picture answers.
            EXPECT_TRUE(ui::backgroundPictureKey(screen.get()).isEmpty()) << name.toStdString();
            continue;
        }
        // value() gives an empty string for a name without a row, which would equal the empty key
        // of a screen without a picture. Only this check catches that case.
        EXPECT_TRUE(pictureOf.contains(name)) << name.toStdString() << " has no picture in the table";
        EXPECT_EQ(ui::backgroundPictureKey(screen.get()), pictureOf.value(name)) << name.toStdString();
        // A matching key is not enough: the picture list must also hold a real image under it.
        EXPECT_FALSE(ui::desktopPictures().picture(ui::backgroundPictureKey(screen.get())).isNull());
    }
    // With an empty registry the loop would check nothing and still pass, so a minimum number of
    // screens is required.
    EXPECT_GE(screens, 20);
}

ORVEX_DB_TEST(ScreenBackgroundsTest);

} // namespace
} // namespace orvex::test
