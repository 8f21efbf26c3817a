// Writing a picture: a write that fails is reported and leaves the path where it was. The image
// library's own file writer removes the path on a failed write, which deleted a device or link the
// user named (`-o /dev/full` run as root removed the device).

#include "render/png_image.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace signcast {
namespace {

// Files may grow to `bytes` while it stands: a write past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit before_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST(PngImage, AWriteThatFailsLeavesThePathWhereItWas) {
    const testing::TempFolder dir;
    const std::filesystem::path link = dir / "picture.png";
    std::filesystem::create_symlink(dir / "target.png", link);
    Image image{200, 200, std::vector<std::uint32_t>(200 * 200, 0x123456)};
    {
        const FileSizeLimit limit(64);
        EXPECT_FALSE(writePng(link, image));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(writePng(link, image));
    EXPECT_EQ(readPng(dir / "target.png")->width, 200);
}

}  // namespace
}  // namespace signcast
