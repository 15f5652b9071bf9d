#include "frm_Main.h"

#include <QMdiArea>

namespace orvex::shell {

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("Orvex"));
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);
}

} // namespace orvex::shell
