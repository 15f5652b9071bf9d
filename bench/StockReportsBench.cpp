/*
 * Builds the list of stock report runs to be timed, without running them. Each screen's config
 * gives the styles; each style gets one set of filters per period, copied from a common first set
 * and then changed. The cases keep a pointer to their config, so the configs have to outlive the
 * list.
 */
#include "StockReportsBench.h"

#include "platform/db/Connection.h"
#include "reports/ReportScreens.h"
#include "settings/AppSettings.h"

namespace orvex::bench {

namespace {

// Most voucher lines wins; a tie goes to the lower ItemID, which keeps the choice the same from
// run to run.
qint64 busiestItem(db::Connection& connection)
{
    return connection
        .scalar(QStringLiteral("SELECT ItemID FROM VoucherDetails WHERE ItemID IS NOT NULL"
                               " GROUP BY ItemID ORDER BY COUNT(*) DESC, ItemID LIMIT 1"))
        .toLongLong();
}

} // namespace

std::vector<StockReportCase> stockReportCases(db::Connection& connection, const BusinessData& data,
                                              const settings::AppSettings& s)
{
    const QDate monthEnd = QDate(data.lastDate.year(), data.lastDate.month(), 1).addDays(-1);
    const QDate monthStart(monthEnd.year(), monthEnd.month(), 1);
    const qint64 item = busiestItem(connection);
    struct Screen {
        const char16_t* objectName;
        const char* label;
        // Left invalid for a screen without dates. Such a screen gets one case per style, and
        // wholeSession is then not looked at.
        QDate firstFrom;
        bool wholeSession;
    };
    const Screen screens[] = {
        {u"frm_rpt_Product", "RL", {}, true},
        {u"frm_rpt_ProductA", "SL", s.gSessionFrom, false},
        {u"frm_rpt_ProductB", "SM", s.gWorkDate, true},
        {u"frm_rpt_ProductD", "GP", s.gWorkDate, true},
    };
    std::vector<StockReportCase> cases;
    for (const Screen& screen : screens) {
        const reports::ReportScreenConfig& config = reports::reportScreenConfig(screen.objectName);
        reports::FilterValues first;
        first.session = data.currentSession;
        first.sessionText = s.gSessionTitle;
        first.from = screen.firstFrom;
        first.to = s.gWorkDate;
        for (int style = 0; style < int(config.styles.size()); ++style) {
            const QString text = config.styles[std::size_t(style)].text;
            reports::FilterValues a = first;
            a.style = style;
            // Only the stock ledger is narrowed to one item; the other families keep the item
            // filter empty.
            if (config.styles[std::size_t(style)].family == reports::Family::StockLedger) {
                a.item = {item, QStringLiteral("busiest")};
                a.itemCode = QString::number(item);
            }
            cases.push_back({&config, QString::fromLatin1(screen.label), text + QStringLiteral(", first activation"), a});
            if (!screen.firstFrom.isValid())
                continue;   // no dates: one case is all there is
            reports::FilterValues m = a;
            // Not before the current session's start, when the session begins within that month.
            m.from = std::max(monthStart, data.currentFrom);
            m.to = monthEnd;
            cases.push_back({&config, QString::fromLatin1(screen.label), text + QStringLiteral(", last full month"), m});
            // A dated screen with this flag gives three cases per style, so two styles make six.
            if (screen.wholeSession) {
                reports::FilterValues w = a;
                w.from = data.currentFrom;
                w.to = data.lastDate;
                cases.push_back({&config, QString::fromLatin1(screen.label), text + QStringLiteral(", whole session"), w});
            }
        }
    }
    return cases;
}

} // namespace orvex::bench
