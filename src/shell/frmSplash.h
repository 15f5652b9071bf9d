#pragma once

#include <QWidget>

namespace orvex::shell {

// The splash window shown while the program connects: product, version and
// the maker's lines.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
};

} // namespace orvex::shell
