#include "ScreenVariants.h"

#include "MenuTable.h"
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

bool isVariantCommand(const QString& menuKey)
{
    static const QStringList keys{QStringLiteral("mnuSaleInvoice"),     QStringLiteral("mnuSaleReturn"),
                                  QStringLiteral("mnuPurchaseInvoice"), QStringLiteral("mnuPurchaseReturn"),
                                  QStringLiteral("mnuItemsInfo"),       QStringLiteral("mnuAccOpeningBal")};
    return keys.contains(menuKey);
}

QString screenKeyFor(const QString& menuKey, const settings::AppSettings& s)
{
    if (menuKey == u"mnuSaleInvoice")
        return pick({QStringLiteral("frm_SalesInvoice"), QStringLiteral("frm_SalesInvoice2"),
                     QStringLiteral("frm_SalesInvoice3"), QStringLiteral("frm_SalesInvoice4")},
                    s.gDefaultSaleVoucher);
    if (menuKey == u"mnuSaleReturn") {
        const QString variant = pick({QString(), QStringLiteral("frm_SalesReturn2"), QStringLiteral("frm_SalesReturn3"),
                                      QStringLiteral("frm_SalesReturn4")},
                                     s.gDefaultSaleVoucher);
        return variant.isEmpty() ? QStringLiteral("frm_SalesReturn") : variant;
    }
    if (menuKey == u"mnuPurchaseInvoice")
        return pick({QStringLiteral("frm_PurchaseInvoice"), QStringLiteral("frm_PurchaseInvoice2"),
                     QStringLiteral("frm_PurchaseInvoice3")},
                    s.gDefaultPurchaseVoucher);
    if (menuKey == u"mnuPurchaseReturn")
        return pick({QStringLiteral("frm_PurchaseReturn"), QStringLiteral("frm_PurchaseReturn2")},
                    s.gDefaultPurchaseVoucher);
    if (menuKey == u"mnuItemsInfo")
        return pick({QStringLiteral("frm_ItemsInfo"), QStringLiteral("frm_ItemsInfo2")}, s.gDefaultItemForm);
    if (menuKey == u"mnuAccOpeningBal")
        return s.gDefaultOpeiningPrintStyle == u"Style-2" ? QStringLiteral("frm_AccOpening")
                                                          : QStringLiteral("frm_AccountsOpening");

    const MenuEntry* entry = findMenuEntry(menuKey);
    return entry && entry->kind == MenuKind::Item && *entry->screen ? menuKey : QString();
}

} // namespace orvex::shell
