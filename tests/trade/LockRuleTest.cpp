/*
 * Checks how editPermission turns the facts about a document and a user's rights text into
 * separate edit and remove answers, plus a reason when the document belongs to another family. A
 * table covers combinations of date, back-date setting, read-only flag, rights and family. A
 * second test covers the wording when no editing screen is named.
 */
#include "trade/LockRule.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using namespace trade;

TEST(LockRule, DateReadOnlyRightsAndFamily)
{
    const QDate today(2026, 12, 17);
    const QString all = QStringLiteral("ALLOWED, ADD NEW, EDIT, DELETE, PRINT");
    struct Case {
        bool modifyBackDate;
        bool otherDay;
        bool readOnly;
        QString rights;
        bool sameFamily;
        bool edit, remove;
    };
    // A document dated on the work date follows the rights alone. On another day it also needs
    // modifyBackDate on and readOnly off, so the same full rights give yes or no depending on
    // those two flags. EDIT and DELETE are granted independently, and a different family refuses
    // both whatever else is allowed.
    const Case cases[] = {
        {false, false, false, all, true, true, true},
        {false, false, true, all, true, true, true},      // today's documents follow the rights only
        {false, true, false, all, true, false, false},
        {false, true, true, all, true, false, false},
        {true, true, false, all, true, true, true},
        {true, true, true, all, true, false, false},
        {true, false, true, all, true, true, true},
        {false, false, false, QStringLiteral("ALLOWED, EDIT"), true, true, false},
        {false, false, false, QStringLiteral("ALLOWED, DELETE"), true, false, true},
        {false, false, false, QStringLiteral("NOTHING"), true, false, false},
        {true, false, false, all, false, false, false},
    };
    for (const Case& c : cases) {
        LockFacts facts;
        facts.voucherDate = c.otherDay ? today.addDays(-1) : today;
        facts.workDate = today;
        facts.readOnly = c.readOnly;
        facts.modifyBackDate = c.modifyBackDate;
        facts.sameFamily = c.sameFamily;
        // The leading space is deliberate input: the expected reason contains the screen name
        // without it.
        facts.editingScreen = QStringLiteral(" Sale Invoice (2)");
        const EditPermission p = editPermission(facts, c.rights);
        const std::string what = "setting " + std::to_string(c.modifyBackDate) + " other day " +
                                 std::to_string(c.otherDay) + " read-only " + std::to_string(c.readOnly) + " rights " +
                                 c.rights.toStdString() + " family " + std::to_string(c.sameFamily);
        EXPECT_EQ(p.edit, c.edit) << what;
        EXPECT_EQ(p.remove, c.remove) << what;
        if (!c.sameFamily) {
            EXPECT_EQ(p.reason, QStringLiteral("This document is edited on the Sale Invoice (2) screen.")) << what;
        }
    }
}

TEST(LockRule, AnotherFamilyWithNoScreenRegisteredForItStillSaysWhy)
{
    LockFacts facts;
    // Equal dates and rights to both actions leave the family as the only ground for refusal.
    facts.voucherDate = facts.workDate = QDate(2026, 12, 17);
    facts.sameFamily = false;
    const EditPermission p = editPermission(facts, QStringLiteral("ALLOWED, EDIT, DELETE"));
    EXPECT_FALSE(p.edit);
    EXPECT_FALSE(p.remove);
    EXPECT_EQ(p.reason, QStringLiteral("This document is edited on another screen."));
}

} // namespace
} // namespace orvex::test
