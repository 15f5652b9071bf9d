/*
 * Builds the About box and centres it on its first showing. The product name and version come from
 * the program itself, while the company name and footer come from the application settings. All
 * texts are set in the constructor, so an existing box does not follow later changes to the
 * settings. The OK button closes it through ui::closeScreen, the same helper the backup form uses.
 */
#include "frm_About.h"

#include "AppInfo.h"
#include "frm_Main.h"

#include "platform/ui/DesktopPictures.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/ScreenFrame.h"
#include "settings/AppSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::shell {

frm_About::frm_About(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_About"));
    setWindowTitle(QStringLiteral("About ") + kAppTitle);
    ui::setBackgroundPicture(this, QStringLiteral("formGraphicsMedium"));
    setFixedSize(420, 240);

    const settings::AppSettings& s = settings::appSettings();
    auto* product = new QLabel(kProductName, this);
    QFont big = product->font();
    // Relative to the default font: 10 points become 15.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version ") + versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* licensed = new QLabel(QStringLiteral("This product is licensed to :"), this);
    auto* company = new QLabel(s.gCompanyName, this);
    company->setObjectName(QStringLiteral("lbl_COMPANY"));
    QFont bold = company->font();
    bold.setBold(true);
    company->setFont(bold);
    auto* footer = new QLabel(s.gLetterHeadFooter, this);
    footer->setObjectName(QStringLiteral("lbl_COMPANYFooter"));
    // The footer's length depends on the settings and the window's width is fixed, so long text
    // has to wrap.
    footer->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { ui::closeScreen(this); });
    ui::escapeCloses(this, ok);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addWidget(licensed);
    layout->addWidget(company);
    layout->addWidget(footer);
    layout->addStretch();
    layout->addLayout(buttons);
}

void frm_About::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever the box is shown after being hidden. The flag limits
    // centring to the first one, so a box the user has moved stays where it was put.
    if (!m_centred) {
        m_centred = true;
        ui::centerForm(this, frm_Main::instance());
    }
}

} // namespace orvex::shell
