#pragma once

#include <QDate>
#include <QString>

namespace orvex::accounts {

// What decides whether a shown document may still be changed.
struct LockFacts {
    QDate voucherDate;
    QDate workDate;
    bool readOnly = false;           // the document's ReadOnly mark (NULL reads as false)
    bool modifyBackDate = false;     // the ModifyBackDateVouchers setting
    // The account vouchers: a ReadOnly document is locked whatever its date.
    // The trade documents: ReadOnly counts only for a document of another day.
    bool readOnlyLocksAnyDay = false;
    bool sameFamily = true;          // saved by a screen of this screen's family
    QString editingScreen;           // the caption of the screen that edits it, when another family
};

struct EditPermission {
    bool edit = false;
    bool remove = false;
    QString reason;                  // why neither is allowed; empty when the rights alone decide
};

// The date rule: a document dated another day than the work date is locked
// unless ModifyBackDateVouchers is on and the document is not marked
// ReadOnly. A document of another screen family is edited only there.
// Otherwise Edit and Delete follow the words "EDIT" and "DELETE" of the
// rights text.
EditPermission editPermission(const LockFacts& facts, const QString& rights);

} // namespace orvex::accounts
