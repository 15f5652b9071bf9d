#pragma once

#include <QApplication>
#include <QPointer>

namespace orvex::ui {

// The one instance of an application-wide event filter, made and installed
// on first use (none before the application exists). Filters are seen in the
// reverse order of installing: the last installed sees an event first.
template <class Filter>
Filter* applicationFilter()
{
    static QPointer<Filter> filter;
    if (!filter && qApp) {
        filter = new Filter(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

} // namespace orvex::ui
