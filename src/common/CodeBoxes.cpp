/*
 * Connects the code rules to the screens, showing a refusal as a message and fitting a box's
 * length to the code it displays.
 */
#include "common/CodeBoxes.h"

#include "common/TextRules.h"
#include "platform/ui/Messages.h"

#include <QLineEdit>

namespace orvex::common {

bool refuseNextCode(qint64 next, const QString& caption, int boxLength, qint64 columnLimit)
{
    const std::optional<QString> refusal = nextCodeRefusal(next, caption, boxLength, columnLimit);
    if (!refusal)
        return false;
    ui::messages().info(*refusal, textRefusalTitle());
    return true;
}

void showCode(QLineEdit* box, const QString& code, int boxLength)
{
    // The length is set before the text because a QLineEdit cuts text beyond its maximum. With
    // boxLength 6, "12345678" sets 8 and "42" sets 6.
    box->setMaxLength(qMax(boxLength, int(code.size())));
    box->setText(code);
}

} // namespace orvex::common
