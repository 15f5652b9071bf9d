#pragma once

#include <QMainWindow>

class QMdiArea;

namespace orvex::shell {

// The main window: an MDI frame holding one sub-window per open screen.
class frm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit frm_Main(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

private:
    QMdiArea* m_mdi;
};

} // namespace orvex::shell
