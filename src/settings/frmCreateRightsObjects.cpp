/*
 * Offers two rebuild jobs, one on each button, and takes both through the same steps in rebuild().
 * Each button hands over its own question and a plain function that needs only the connection.
 * rebuild() asks for the rights, then for the user's consent, then does the work and reports it. A
 * refusal or failure at one step ends the run before the next.
 */
#include "frmCreateRightsObjects.h"

#include "LoginTypeSeed.h"
#include "RightsCheck.h"
#include "RightsObjects.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFrame.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orvex::settings {

namespace {

const QString kTitle = QStringLiteral("Creating Rights Objects ");

} // namespace

frmCreateRightsObjects::frmCreateRightsObjects(db::Connection& connection, QWidget* parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmCreateRightsObjects"));
    setWindowTitle(kTitle);

    m_start = new QPushButton(QStringLiteral("Start"), this);
    m_start->setObjectName(QStringLiteral("cmdStart"));
    m_plain = new QPushButton(QStringLiteral("Rights Objects Table"), this);
    m_plain->setObjectName(QStringLiteral("Command1"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_start);
    layout->addWidget(m_plain);

    connect(m_start, &QPushButton::clicked, this, [this] {
        rebuild(QStringLiteral("The rights objects will be built again from the menu, and every login type and "
                               "login will get its rights at the new positions.\n\nDo you want to go on?"),
                &rebuildRightsObjects);
    });
    connect(m_plain, &QPushButton::clicked, this, [this] {
        rebuild(QStringLiteral("The table of rights objects in plain text will be built again from the menu."
                               "\n\nDo you want to go on?"),
                &rebuildPlainRightsObjects);
    });

    // A twip is 1/1440 inch, so 5400 by 1500 twips are 3.75 by about 1.04 inches.
    resize(ui::twipsToPixels(5400), ui::twipsToPixels(1500));
    // No Close button: Esc and Ctrl+F4 leave the screen.
    ui::escapeCloses(this);
}

void frmCreateRightsObjects::rebuild(const QString& question, void (*work)(db::Connection&))
{
    // The rights come before the question, so a login without them is not asked to confirm work it
    // cannot start.
    if (!recheckAdministration(m_connection, QString::fromLatin1(RightsObjectsMenuKey)))
        return;
    // No is the default button, so pressing Enter straight away writes nothing.
    if (!ui::messages().question(question, kTitle, ui::DefaultButton::No))
        return;
    // One transaction: a failure leaves the objects and rights as they were.
    if (!ui::guarded([this, work] { work(m_connection); }))
        return;
    // Reached only when guarded() gave true, so this message does not follow a failed build.
    ui::messages().info(QStringLiteral("All Rights Objects Created Successfully"),
                        QStringLiteral("Rights Objects Created"));
}

} // namespace orvex::settings
