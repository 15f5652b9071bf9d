/*
 * Makes the application's four key filters and remembers them through weak pointers in one
 * function-local list, shared by installKeyFilters() and keyFilters(). The list stands in the
 * order a key meets the filters, so it is walked backwards to install them and forwards to report
 * them.
 */
#include "ApplicationFilter.h"

#include "platform/ui/EscapeKey.h"
#include "platform/ui/KeyboardDelivery.h"
#include "platform/ui/MenuKeysFirst.h"
#include "platform/ui/UntakenAltKeys.h"

#include <QApplication>
#include <QPointer>

#include <utility>

namespace orvex::ui {

namespace {

QList<QPointer<QObject>>& installed()
{
    static QList<QPointer<QObject>> filters;
    return filters;
}

} // namespace

void installKeyFilters()
{
    // The filters are the application's children and go with it.
    QList<QPointer<QObject>>& filters = installed();
    // A null first entry means the filters were destroyed with their application, so a new one
    // gets its own set.
    if ((!filters.isEmpty() && filters.first()) || !qApp)
        return;
    const std::pair<QObject*, const char*> made[] = {{KeyboardDelivery::make(qApp), "KeyboardDelivery"},
                                                     {makeOpenPopupEscapeFilter(qApp), "EscapeKey"},
                                                     {makeMenuKeysFirstFilter(qApp), "MenuKeysFirst"},
                                                     {makeUntakenAltKeysFilter(qApp), "UntakenAltKeys"}};
    // Without this, the null entry would stay first and every later call would install four more
    // filters.
    filters.clear();
    for (const auto& [filter, name] : made) {
        filter->setObjectName(QString::fromLatin1(name));
        filters << filter;
    }
    // The filter installed last sees an event first.
    for (auto it = filters.crbegin(); it != filters.crend(); ++it)
        qApp->installEventFilter(*it);
}

QList<QObject*> keyFilters()
{
    QList<QObject*> filters;
    for (const QPointer<QObject>& f : std::as_const(installed()))
        if (f)
            filters << f.data();
    return filters;
}

} // namespace orvex::ui
