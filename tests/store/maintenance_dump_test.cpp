/*
 * Checks the readable dump of a message buffer: how codes, flash and marks show beside their
 * characters, and where a long dump is cut off.
 */
#include "store/maintenance_dump.h"

#include <gtest/gtest.h>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

TEST(MaintenanceDump, ShowsCodesFlashAndObjectMarks) {
    StoreFixture f;
    MessageBuffer& buffer = *f.buffer;
    f.setText("AB\r ");
    EXPECT_EQ(maintenanceDump(buffer), "AB[0d]\n[20]");
    buffer.text.colours[0] |= kFlashBit;
    buffer.text.objectMarks[1] = ObjectMark::Time;
    buffer.text.objectMarks[3] = static_cast<ObjectMark>('9');  // damaged
    EXPECT_EQ(maintenanceDump(buffer), "AFBT[0d]\n[20]?");
    f.setText("");
    EXPECT_EQ(maintenanceDump(buffer), "");
}

TEST(MaintenanceDump, StopsAfter400Characters) {
    StoreFixture f;
    f.setText(std::string(1499, ' '));
    std::string dump = maintenanceDump(*f.buffer);
    // At four characters a space, [20], the whole text would fill 5996; the item that crosses 400
    // may still be finished, hence 404.
    EXPECT_GT(dump.size(), 400u);
    EXPECT_LE(dump.size(), 404u);
}

}  // namespace
}  // namespace signcast
