/*
 * Checks reading and replacing files: translation between a stored 13,10 pair and a single 10,
 * read limits, replacement of one file or several together, and ByteReader on a short input. The
 * file tests work in a temporary folder and look at the raw bytes and at the number of entries
 * left there, since a leftover temporary file would show only in that count. Replacing returns a
 * value that tests true on failure.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace signcast {
namespace {

using testing::TempFolder;

TEST(TextFile, TranslatesLineEndsBothWaysAndNothingElse) {
    TempFolder dir;
    const Bytes logical = {'a', 10, 13, 26, 13, 10, 0, 10};
    ASSERT_FALSE(writeTextFile(dir / "t", logical));
    // Each of the three 10s gains a 13, so 8 bytes become 11; the length is given because of the
    // zero byte. The 26 is plain data and does not end the text.
    EXPECT_EQ(dir.read("t"), std::string("a\r\n\r\x1a\r\r\n\0\r\n", 11));
    // 13 before the stored 13,10 stays; the pair reads back as the 10 it was.
    auto back = readTextFile(dir / "t", 100);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Bytes{'a', 10, 13, 26, 13, 10, 0, 10}));
}

TEST(TextFile, ReadsOnlyWholePairsAsLineEnds) {
    TempFolder dir;
    struct Case {
        std::string_view stored;
        std::string_view read;
    };
    // A 13 counts as part of a line end only when a 10 follows directly. In 13,13,10,13 the middle
    // two become one 10, and the first and last stay.
    for (Case c : {Case{"\r", "\r"}, Case{"ab\r", "ab\r"}, Case{"\r\r\n\r", "\r\n\r"},
                   Case{"\n\r\n\n", "\n\n\n"}, Case{"no line end", "no line end"}, Case{"", ""}}) {
        dir.write("t", c.stored);
        auto bytes = readTextFile(dir / "t", 100);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.read)
            << ::testing::PrintToString(c.stored);
    }
}

TEST(TextFile, ReadsAtMostTheLimitAndNothingWhenMissing) {
    TempFolder dir;
    std::string big(100000, 'x');
    // A different last byte shows that a full read reached the true end and did not just return
    // the right number of bytes.
    big.back() = 'y';
    dir.write("big", big);
    dir.write("empty", "");
    struct Case {
        const char* file;
        std::size_t limit;
        std::size_t size;
    };
    // The limits lie far below, one below, at and above the file's 100000 bytes; a limit above the
    // size is no error.
    for (Case c : {Case{"big", 10, 10}, Case{"big", 99999, 99999}, Case{"big", 100000, 100000},
                   Case{"big", 1 << 20, 100000}, Case{"empty", 10, 0}}) {
        auto bytes = readFileBytes(dir / c.file, c.limit);
        ASSERT_TRUE(bytes) << c.file;
        EXPECT_EQ(bytes->size(), c.size) << c.file << " " << c.limit;
        if (c.size == big.size()) {
            EXPECT_EQ(bytes->back(), 'y');
        }
    }
    EXPECT_FALSE(readTextFile(dir / "none", 10));
}

TEST(TextFile, AFailedReplaceLeavesNoTemporaryFile) {
    TempFolder dir;
    dir.write("keep", "old");
    EXPECT_TRUE(replaceFileBytes(dir / "no-folder" / "keep", Bytes{1, 2}));
    EXPECT_FALSE(replaceFileBytes(dir / "keep", Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(dir.read("keep"), "new");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) (void)entry, ++files;
    EXPECT_EQ(files, 1);
}

TEST(TextFile, FilesReplacedTogetherAreAllReplacedOrNoneIs) {
    TempFolder dir;
    dir.write("a", "old a");
    dir.write("b", "old b");
    // Counts whatever is in the folder, so a temporary file is noticed under any name.
    const auto entries = [&dir] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            (void)entry, ++count;
        return count;
    };
    const Bytes newA{'n', 'e', 'w'};
    // The second file cannot be written: the first stays as it was, no temporary file is left.
    const FileChange blocked[] = {{dir / "a", newA}, {dir / "no-folder" / "b", newA}};
    auto failure = replaceFilesTogether(blocked);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, dir / "no-folder" / "b");
    EXPECT_FALSE(failure->oldFileUnreadable);
    EXPECT_EQ(dir.read("a"), "old a");
    // A pipe in place of a file is neither replaced nor removed.
    ASSERT_EQ(::mkfifo((dir / "p").c_str(), 0600), 0);
    // A change without bytes asks for the file to be removed.
    const FileChange pipe[] = {{dir / "a", newA}, {dir / "p", std::nullopt}};
    failure = replaceFilesTogether(pipe);
    ASSERT_TRUE(failure);
    // This flag tells the two failures apart: here the old file could not be taken as it is, while
    // above the new one could not be written.
    EXPECT_TRUE(failure->oldFileUnreadable);
    EXPECT_EQ(failure->error, fileNotRegular());
    EXPECT_EQ(dir.read("a"), "old a");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "p"));
    // Counted before the next change and compared after it: 3 entries now, 2 once b is removed.
    const int before = entries();  // a, b and the pipe: no temporary file
    // Both changes made: one file replaced, one removed.
    const FileChange both[] = {{dir / "a", newA}, {dir / "b", std::nullopt}};
    EXPECT_FALSE(replaceFilesTogether(both));
    EXPECT_EQ(dir.read("a"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    EXPECT_EQ(before, 3);
    EXPECT_EQ(entries(), 2);
}

TEST(ByteReader, AShortReadFillsWhatItCanAndSticks) {
    const Bytes bytes = {1, 2, 3};
    ByteReader in(bytes);
    std::array<std::uint8_t, 2> two{};
    EXPECT_EQ(in.read(two), 2u);
    std::array<std::uint8_t, 4> four = {9, 9, 9, 9};
    EXPECT_EQ(in.read(four), 1u);
    // One byte was left for four places: the 3 is stored and the 9s stay untouched. From then on
    // the reader is no longer ok and gives 0 bytes.
    EXPECT_EQ(four, (std::array<std::uint8_t, 4>{3, 9, 9, 9}));
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.read(two), 0u);
}

}  // namespace
}  // namespace signcast
