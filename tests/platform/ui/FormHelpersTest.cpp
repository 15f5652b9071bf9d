#include "ScriptedMessages.h"

#include "platform/db/DbError.h"
#include "platform/ui/FormHelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvex::test {
namespace {

// A save that fails in the database is shown after what was being saved,
// never as the driver's text alone; a refusal meant for the user stands as it is.
TEST(GuardedSave, ADatabaseFailureNamesWhatWasBeingSaved)
{
    ScriptedMessages boxes;
    EXPECT_TRUE(ui::guardedSave(QStringLiteral("Item Information"), [] {}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    EXPECT_FALSE(ui::guardedSave(QStringLiteral("Item Information"), [] {
        throw db::DbError(QStringLiteral("value too long for type character varying(30)"), QStringLiteral("INSERT"));
    }));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item Information: the record was not saved.\n"
                                               "value too long for type character varying(30)"));
    EXPECT_EQ(boxes.boxes().last().title, QStringLiteral("Error occured"));

    EXPECT_FALSE(ui::guardedSave(QStringLiteral("Item Information"),
                                 [] { throw std::runtime_error("Item Title can hold at most 75 characters."); }));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Item Title can hold at most 75 characters."));
}

} // namespace
} // namespace orvex::test
