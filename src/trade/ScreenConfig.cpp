/*
 * Keeps the trade screens' configurations in one process-wide table keyed by object name, and
 * supplies the texts and the plain header that configurations can start from. A configuration must
 * be registered before it is looked up, and the lookup hands out a reference into the table, not a
 * copy. Listing the names and finding the screens that edit a document both read the same table.
 */
#include "ScreenConfig.h"

#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>

namespace orvex::trade {

namespace {

// Each configuration in its own allocation: references handed out stay valid.
std::map<QString, std::unique_ptr<ScreenConfig>>& configs()
{
    static std::map<QString, std::unique_ptr<ScreenConfig>> table;
    return table;
}

} // namespace

StoreConfig ScreenConfig::storeConfig() const
{
    // Works on a copy, so the registered configuration keeps its own store settings.
    StoreConfig s = store;
    s.kind = &docKind();
    s.model = entry.model;
    s.codeIsBarcode = entry.code == CodeBox::Barcode;
    return s;
}

ui::RecordEntryTexts tradeScreenTexts()
{
    ui::RecordEntryTexts t;
    t.editValidation = QStringLiteral("Please SELECT The Proper Record.");
    t.editQuestionTitle = QString();   // the program's own title
    t.askCancelAsVoucher();
    t.closeRefusalTitle = QString();
    t.loading = QStringLiteral("Please wait while loading Information...");
    t.statusPrefix = QStringLiteral("Record:");
    t.newStatusPrefix = QStringLiteral("Record:");
    return t;
}

HeaderConfig plainHeader(const QString& partyCaption)
{
    HeaderConfig h;
    h.partyCaption = partyCaption;
    h.focusOrder = {QStringLiteral("dtp_Date"),      QStringLiteral("txt_VNo"),     QStringLiteral("cmd_GO"),
                    QStringLiteral("txt_AccountNo"), QStringLiteral("dbc_Account"), QStringLiteral("txt_Remarks")};
    // cmd_GO and dbc_Account have no cell here though they are in the focus order: each shares the
    // cell of the box before it.
    h.rows = {{QStringLiteral("dtp_Date"), QStringLiteral("txt_VNo"), QStringLiteral("txt_AccountNo"),
               QStringLiteral("lbl_Balance")},
              {QStringLiteral("txt_Remarks")}};
    h.focusAfterPartyLookup = QStringLiteral("txt_Remarks");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.escTarget = QStringLiteral("txt_Expense");
    return h;
}

void registerScreenConfig(const ScreenConfig& config)
{
    auto& table = configs();
    // Assigns into the existing object instead of replacing the pointer, which would leave a
    // screen's reference dangling.
    if (const auto it = table.find(config.objectName); it != table.end())
        *it->second = config;
    else
        table.emplace(config.objectName, std::make_unique<ScreenConfig>(config));
}

// Destroys the configuration, so references to it end here; an unknown name changes nothing.
void unregisterScreenConfig(const QString& objectName) { configs().erase(objectName); }

const ScreenConfig& screenConfig(const QString& objectName)
{
    const auto it = configs().find(objectName);
    if (it == configs().end())
        throw std::out_of_range("No trade screen is configured under this name.");
    return *it->second;
}

std::vector<QString> registeredScreenConfigs()
{
    std::vector<QString> names;
    names.reserve(configs().size());
    for (const auto& [name, config] : configs())
        names.push_back(name);
    // The map is sorted, so the names come out in key order, not in order of registration.
    return names;
}

QString editingScreens(DocKindId kind, EntryModel family)
{
    QStringList captions;
    for (const QString& name : registeredScreenConfigs()) {
        const ScreenConfig& c = screenConfig(name);
        // Both must match, as screens of one kind can save through different families; " Sale
        // Invoice" is joined without its leading blank.
        if (c.kind == kind && c.store.entryModel == family)
            captions << c.caption.trimmed();
    }
    return captions.join(QStringLiteral(" or "));
}

} // namespace orvex::trade
