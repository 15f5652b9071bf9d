#pragma once

// Trade documents made as their screens make them and saved straight
// through the store, for tests that need one on file.

#include "platform/db/Connection.h"
#include "settings/AppSettings.h"
#include "trade/DocumentStore.h"
#include "trade/LineModels.h"
#include "trade/ScreenConfig.h"
#include "trade/Totals.h"

#include <QString>

namespace orvex::test {

// A document line, computed by the line model at the money places in use.
inline trade::TradeLine computedLine(trade::LineModel model, qint64 item, const QString& code, const QString& title,
                                     const QString& batch, double qty, double rate, double tax = 0, double disc = 0)
{
    trade::TradeLine l;
    l.itemId = item;
    l.code = code;
    l.title = title;
    l.batchNo = batch;
    l.qty = qty;
    l.rate = rate;
    l.taxPercent = tax;
    l.discPercent = disc;
    trade::computeLine(model, l, settings::appSettings().gDecimal);
    return l;
}

// A document saved through the store of the screen's configuration, its
// totals computed from the lines and the typed figures, numbered and posted
// by the settings in use. Its VoucherID.
inline qint64 saveTradeDocument(db::Connection& db, const QString& screen, trade::DocumentValue d,
                                const trade::TypedTotals& typed = {})
{
    const trade::ScreenConfig& c = trade::screenConfig(screen);
    trade::DocumentStore store(db, c.storeConfig());
    trade::TotalsRules rules = c.totals.rules;
    rules.decimals = settings::appSettings().gDecimal;
    d.totals = trade::computeTotals(d.lines, typed, rules);
    const settings::AppSettings& s = settings::appSettings();
    trade::SaveContext context;
    context.accounts = trade::kindAccounts(c.docKind(), s);
    context.sessionId = s.gSessionID;
    context.nextVNo = s.gNextVNo;
    context.workDate = s.gWorkDate;
    context.decimals = s.gDecimal;
    return store.saveNew(d, context).id;
}

} // namespace orvex::test
