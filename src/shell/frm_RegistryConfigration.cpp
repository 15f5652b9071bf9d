/*
 * Lets the user choose whether the main window shows its toolbar. Each activation copies the
 * current setting into the check box; the update button applies the choice to the main window at
 * once, stores it, reloads the settings and closes the screen. Closing without updating changes
 * nothing.
 */
#include "frm_RegistryConfigration.h"

#include "frm_Main.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenActivation.h"
#include "platform/ui/ScreenFrame.h"
#include "settings/AppSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvex::shell {

frm_RegistryConfigration::frm_RegistryConfigration(QWidget* parent)
    : QWidget(parent), m_showMain(new QCheckBox(QStringLiteral("Show Main Tool Bar"), this)),
      m_status(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frm_RegistryConfigration"));
    setWindowTitle(QStringLiteral(" Change Transactions Date"));
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));
    setFixedSize(380, 230);

    auto* heading = new QLabel(QStringLiteral("Registry Configurations"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_showMain->setObjectName(QStringLiteral("Chk_ShowMainToolBar"));
    auto* side = new QCheckBox(QStringLiteral("Show My Side Tool Bar"), frame);
    side->setObjectName(QStringLiteral("Chk_ShowMySideToolBar"));
    auto* update = new QPushButton(QStringLiteral("&Update Data"), frame);
    update->setObjectName(QStringLiteral("cmd_Transfer"));
    auto* close = new QPushButton(QStringLiteral("&Close"), frame);
    close->setObjectName(QStringLiteral("cmd_Close"));
    // save runs inside ui::guarded because writing or reloading the settings can fail, and a
    // failure must not escape into Qt's event loop.
    connect(update, &QPushButton::clicked, this, [this] { ui::guarded([this] { save(); }); });
    connect(close, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(close);
    auto* frameLayout = new QVBoxLayout(frame);
    // The check box was created as a child of the screen; adding it to this layout makes the group
    // box its parent.
    frameLayout->addWidget(m_showMain);
    frameLayout->addWidget(side);
    frameLayout->addLayout(buttons);

    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(frame);
    layout->addWidget(m_status);
}

void frm_RegistryConfigration::ShowToolbarOption()
{
    // Any value other than 0 ticks the box. It is read from the settings in memory, not from
    // storage.
    m_showMain->setChecked(settings::appSettings().gShowMyToolBar != 0);
    m_status->showMessage(QStringLiteral("Registry Configurations Settigns..."));
    QCoreApplication::processEvents();
}

void frm_RegistryConfigration::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The centring is passed as the set-up step, separate from the reading of the option, so a
    // screen the user has moved need not jump back on each activation.
    const auto setUp = [this] {
        ui::centerForm(this, frm_Main::instance());
        return true;
    };
    // Read again each time its own sub-window is activated, not whenever the
    // main window is.
    ui::activateFromFirstShow(this, m_shown, setUp, [this] { ShowToolbarOption(); });
}

// The confirmation and the closing come last, so an exception from storing or reloading skips both
// and the screen stays open with the user's choice.
void frm_RegistryConfigration::save()
{
    const bool show = m_showMain->isChecked();
    // Without a main window the option is still stored.
    if (frm_Main* main = frm_Main::instance())
        main->toolbar()->setVisible(show);
    settings::writeShowMyToolBar(show);
    // Brings the settings in memory into line with what was just written, so later readers of
    // gShowMyToolBar see the new value. Without a process connection this step is skipped.
    if (db::hasProcessConnection())
        settings::loadAppSettings(db::processConnection());
    QCoreApplication::processEvents();
    ui::messages().info(QStringLiteral("Registry Configurations Saved Successfully"));
    ui::closeScreen(this);
}

} // namespace orvex::shell
