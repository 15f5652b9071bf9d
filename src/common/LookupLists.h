#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class SearchList;
}

namespace orvex::common {

// The pop-up lookup lists that F1 in a code box (or F1, or Enter with nothing
// chosen, in a chooser) opens. Each shows its list modally and hands back the
// return column of the chosen row: an empty value when the user closed the
// list without a choice or the list failed (failures are not raised), never
// the value of an earlier list. Filter lists are bound as values; an empty
// list adds no condition.

// Accounts in use: group accounts for nature 1, detail accounts otherwise;
// an account with an area shows its title, a blank and the area's name.
// Hands back AccountNo.
QVariant searchAccountByNo(db::Connection& connection, int nature = 0, const QStringList& accountTypes = {},
                           const QList<qint64>& parentAccounts = {});
QVariant searchAccountByTitle(db::Connection& connection, int nature = 0, const QStringList& accountTypes = {},
                              const QList<qint64>& parentAccounts = {});

struct ItemFilter {
    std::optional<int> itemType;   // the item group's type; none: every type
    QList<qint64> groupIds;
    QList<qint64> companyIds;
    QList<qint64> rackIds;
};

// Items of vw_Items, discontinued ones included, searched on the code and the
// barcode; hands back the item code.
QVariant searchItemByCode(db::Connection& connection, const ItemFilter& filter = {});
// The same items searched on the name and the barcode; hands back ItemID.
QVariant searchItemByName(db::Connection& connection, const ItemFilter& filter = {});
// The stock of each item per batch (vw_BatchWiseStock); hands back BatchNo.
QVariant searchBatchStock(db::Connection& connection, const QList<qint64>& itemIds = {});
// Companies and racks in use; hand back CompanyID, RackID.
QVariant searchCompany(db::Connection& connection);
QVariant searchRack(db::Connection& connection);
// Sales categories whose Active is 0, of the given types; hands back ComboID.
QVariant searchCombo(db::Connection& connection, const QList<qint64>& types = {});
// The mobile networks of the series table; hands back Network.
QVariant searchNetwork(db::Connection& connection);

// A list of ids from the text a chooser or box holds ("12", "3, 7"): whole
// numbers separated by commas; anything else is left out.
QList<qint64> idList(const QString& text);

} // namespace orvex::common
