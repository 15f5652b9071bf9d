#pragma once

#include <QMenuBar>

namespace orvex::ui {

// The program's menu bar. Alt pressed and let go alone puts the keyboard in
// it, as in any menu bar, but only the keyboard's own keys count: a key event
// the program is given later as a copy (an assistive program's bridge to the
// accessibility bus holds every key and posts it back a moment later) is
// never taken as an Alt of its own. Otherwise the late copies of an access
// key's Alt, the letter long done, would leave the keyboard in the bar.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvex::ui
