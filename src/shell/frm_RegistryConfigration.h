#pragma once

#include <QWidget>

class QCheckBox;
class QStatusBar;

namespace orvex::shell {

// The per-user toolbar option: whether the main window shows Toolbar1.
class frm_RegistryConfigration : public QWidget {
    Q_OBJECT
public:
    explicit frm_RegistryConfigration(QWidget* parent = nullptr);

    // Puts the stored option into the check box.
    void ShowToolbarOption();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    QCheckBox* m_showMain;
    QStatusBar* m_status;
    bool m_shown = false;
};

} // namespace orvex::shell
