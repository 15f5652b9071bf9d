#include "ScreenVariants.h"

#include "common/MenuTable.h"
#include "settings/AppSettings.h"

#include <QStringList>

namespace orvex::shell {

namespace {

// The screen at the setting's position, or none outside the list.
QString pick(const QStringList& screens, int value)
{
    return value >= 0 && value < screens.size() ? screens.at(value) : QString();
}

} // namespace

namespace {

const QStringList kSaleInvoices{QStringLiteral("frm_SalesInvoice"), QStringLiteral("frm_SalesInvoice2"),
                                QStringLiteral("frm_SalesInvoice3"), QStringLiteral("frm_SalesInvoice4")};
// Position 0 (and any value outside 1 to 3) opens the first sale return.
const QStringList kSaleReturns{QStringLiteral("frm_SalesReturn"), QStringLiteral("frm_SalesReturn2"),
                               QStringLiteral("frm_SalesReturn3"), QStringLiteral("frm_SalesReturn4")};
const QStringList kPurchaseInvoices{QStringLiteral("frm_PurchaseInvoice"), QStringLiteral("frm_PurchaseInvoice2"),
                                   QStringLiteral("frm_PurchaseInvoice3")};
const QStringList kPurchaseReturns{QStringLiteral("frm_PurchaseReturn"), QStringLiteral("frm_PurchaseReturn2")};
const QStringList kItemScreens{QStringLiteral("frm_ItemsInfo"), QStringLiteral("frm_ItemsInfo2")};
// "Style-2" opens the second; any other text the first.
const QStringList kOpeningScreens{QStringLiteral("frm_AccountsOpening"), QStringLiteral("frm_AccOpening")};

} // namespace

QStringList variantScreens(const QString& menuKey)
{
    if (menuKey == u"mnuSaleInvoice")
        return kSaleInvoices;
    if (menuKey == u"mnuSaleReturn")
        return kSaleReturns;
    if (menuKey == u"mnuPurchaseInvoice")
        return kPurchaseInvoices;
    if (menuKey == u"mnuPurchaseReturn")
        return kPurchaseReturns;
    if (menuKey == u"mnuItemsInfo")
        return kItemScreens;
    if (menuKey == u"mnuAccOpeningBal")
        return kOpeningScreens;
    return {};
}

bool isVariantCommand(const QString& menuKey) { return !variantScreens(menuKey).isEmpty(); }

QString screenKeyFor(const QString& menuKey, const settings::AppSettings& s)
{
    if (menuKey == u"mnuSaleInvoice")
        return pick(kSaleInvoices, s.gDefaultSaleVoucher);
    if (menuKey == u"mnuSaleReturn") {
        const int v = s.gDefaultSaleVoucher;
        return kSaleReturns.at(v >= 1 && v <= 3 ? v : 0);
    }
    if (menuKey == u"mnuPurchaseInvoice")
        return pick(kPurchaseInvoices, s.gDefaultPurchaseVoucher);
    if (menuKey == u"mnuPurchaseReturn")
        return pick(kPurchaseReturns, s.gDefaultPurchaseVoucher);
    if (menuKey == u"mnuItemsInfo")
        return pick(kItemScreens, s.gDefaultItemForm);
    if (menuKey == u"mnuAccOpeningBal")
        return kOpeningScreens.at(s.gDefaultOpeiningPrintStyle == u"Style-2" ? 1 : 0);

    const common::MenuEntry* entry = common::findMenuEntry(menuKey);
    return entry && entry->kind == common::MenuKind::Item && *entry->screen ? menuKey : QString();
}

} // namespace orvex::shell
