#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace orvex::ui {

// Ties a modeless window to the screen that opened it: the caller is
// disabled while the window is open and enabled again when it closes; when
// the caller goes away (its close box, a log off, a restore, its deletion)
// the window closes with it. A caller in a minimized child window is still
// open. Owned by the window.
class CallerLink final : public QObject {
public:
    CallerLink(QWidget* window, QWidget* caller);
    ~CallerLink() override;

    // Not closed nor deleted: a pick may go back to it.
    bool callerIsOpen() const;
    // Gives the caller its controls back (the window is closing).
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointer<QWidget> m_caller;
};

} // namespace orvex::ui
