#include "store/maintenance_dump.h"

#include <gtest/gtest.h>

#include "support/store_fixture.h"

namespace signcast {
namespace {

using testing::StoreFixture;

TEST(MaintenanceDump, ShowsCodesFlashAndObjectMarks) {
    StoreFixture f;
    MessageBuffer& b = *f.buffer;
    f.setText("AB\r ");
    EXPECT_EQ(maintenanceDump(b), "AB[0d]\n[20]");
    b.text.colours[0] |= kFlashBit;
    b.text.objectMarks[1] = ObjectMark::Time;
    b.text.objectMarks[3] = static_cast<ObjectMark>('9');  // damaged
    EXPECT_EQ(maintenanceDump(b), "AFBT[0d]\n[20]?");
    f.setText("");
    EXPECT_EQ(maintenanceDump(b), "");
}

TEST(MaintenanceDump, StopsAfter400Characters) {
    StoreFixture f;
    f.setText(std::string(1499, ' '));
    std::string dump = maintenanceDump(*f.buffer);
    EXPECT_GT(dump.size(), 400u);
    EXPECT_LE(dump.size(), 404u);
}

}  // namespace
}  // namespace signcast
