/*
 * Builds the frameless splash window from four centred labels on a dark background. The label
 * helper makes each one with its object name and a font scaled from the default. The constructor
 * only lays the window out; showing and hiding it is left to the caller.
 */
#include "frmSplash.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex::shell {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, double scale, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont font = l->font();
    // Sizes follow the default font: at 10 points, a scale of 2.6 gives 26.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 280);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    // The labels inherit this palette, which makes their text white.
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addStretch();
    layout->addWidget(label(this, "lbl_ProductName", kAppTitle, 2.6, true));
    layout->addWidget(label(this, "lblVersion", QStringLiteral("Version ") + versionText(), 1.1, false));
    // The stretches above and below share the spare height, keeping product and version in the
    // middle and the maker's lines at the bottom.
    layout->addStretch();
    layout->addWidget(label(this, "lbl_COMPANY", kMakerCredit, 1.0, true));
    layout->addWidget(label(this, "lbl_COMPANYFooter", kMakerContact, 0.9, false));
    QCoreApplication::processEvents();
}

} // namespace orvex::shell
