/*
 * Holds one status text and its optional writer, shared by the functions below.
 */
#include "MainStatus.h"

namespace orvex::ui {

namespace {

struct MainStatus {
    MainStatusWriter writer;
    QString text;
};

MainStatus& state()
{
    static MainStatus status;
    return status;
}

} // namespace

// Text set earlier is not replayed to a new writer.
void setMainStatusWriter(MainStatusWriter writer) { state().writer = std::move(writer); }

void setMainStatusText(const QString& text)
{
    state().text = text;
    if (state().writer)
        state().writer(text);
}

QString mainStatusText() { return state().text; }

} // namespace orvex::ui
