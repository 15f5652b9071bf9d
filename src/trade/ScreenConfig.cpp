#include "ScreenConfig.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <stdexcept>

namespace orvex::trade {

namespace {

QHash<QString, ScreenConfig>& configs()
{
    static QHash<QString, ScreenConfig> table;
    return table;
}

} // namespace

StoreConfig ScreenConfig::storeConfig() const
{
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
    t.cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
    t.cancelQuestionTitle = QStringLiteral("Voucher Cancellation");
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
    h.focusAfterPartyLookup = QStringLiteral("txt_Remarks");
    h.newFocus = QStringLiteral("txt_AccountNo");
    h.escTarget = QStringLiteral("txt_Expense");
    return h;
}

void registerScreenConfig(const ScreenConfig& config)
{
    configs().insert(config.objectName, config);
}

const ScreenConfig& screenConfig(const QString& objectName)
{
    const auto it = configs().constFind(objectName);
    if (it == configs().constEnd())
        throw std::out_of_range("No trade screen is configured under this name.");
    return *it;
}

std::vector<QString> registeredScreenConfigs()
{
    std::vector<QString> names(configs().keyBegin(), configs().keyEnd());
    std::sort(names.begin(), names.end());
    return names;
}

QString editingScreens(DocKindId kind, EntryModel family)
{
    QStringList captions;
    for (const QString& name : registeredScreenConfigs()) {
        const ScreenConfig& c = screenConfig(name);
        if (c.kind == kind && c.store.entryModel == family)
            captions << c.caption.trimmed();
    }
    return captions.join(QStringLiteral(" or "));
}

} // namespace orvex::trade
