#pragma once

#include <QWidget>

namespace orvex::shell {

// The About box: version, and the business's own name and letter-head footer.
class frm_About : public QWidget {
    Q_OBJECT
public:
    explicit frm_About(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_centred = false;
};

} // namespace orvex::shell
