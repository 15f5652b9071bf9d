/*
 * Decides from facts the caller has gathered whether a document may be edited or deleted. The
 * checks run in order and the first lock that applies supplies the reason; the rights text is read
 * only when none does.
 */
#include "LockRule.h"

#include "platform/ui/RightsWords.h"

namespace orvex::accounts {

EditPermission editPermission(const LockFacts& f, const QString& rights)
{
    EditPermission p;
    if (!f.sameFamily) {
        p.reason = f.editingScreen.trimmed().isEmpty()
                       ? QStringLiteral("This document is edited on another screen.")
                       : QStringLiteral("This document is edited on the %1 screen.").arg(f.editingScreen.trimmed());
        return p;
    }
    if (f.readOnly && f.readOnlyLocksAnyDay) {
        p.reason = QStringLiteral("This document is read-only and can't be changed.");
        return p;
    }
    // Plain inequality: a date after the work date counts as another day too.
    const bool backDated = f.voucherDate != f.workDate;
    if (backDated && (!f.modifyBackDate || f.readOnly)) {
        p.reason = QStringLiteral("A document of another day can't be changed.");
        return p;
    }
    p.edit = ui::rightsAllow(rights, ui::RightsAction::Edit);
    p.remove = ui::rightsAllow(rights, ui::RightsAction::Delete);
    return p;
}

} // namespace orvex::accounts
