#pragma once

#include "platform/ui/LockKeys.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;

namespace orvex::shell {

// Status bar panels 4 to 7: the Caps Lock, Num Lock, Insert and Scroll Lock
// keys. A panel reads "CAPS", "NUM", "INS" or "SCRL", in black while its key
// is on and greyed while it is off or while the display does not tell.
// The display is asked for Caps, Num and Scroll Lock; Insert, which no
// display keeps, switches with every press of the key in the program.
class LockKeyPanels final : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<ui::LockKeyStates()>;

    // The four panels in the order Caps, Num, Insert, Scroll. Watches the
    // program's key presses while it exists.
    LockKeyPanels(QLabel* caps, QLabel* num, QLabel* insert, QLabel* scroll, QObject* parent = nullptr);

    // Where the states come from; the display by default (tests give their own).
    void setReader(Reader reader);
    // Asks again and shows the answer.
    void refresh();

    bool insertOn() const { return m_insertOn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Reader m_reader;
    QPointer<QLabel> m_caps;
    QPointer<QLabel> m_num;
    QPointer<QLabel> m_insert;
    QPointer<QLabel> m_scroll;
    bool m_insertOn = false;
};

} // namespace orvex::shell
