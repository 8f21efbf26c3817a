#pragma once

// Whole-file reads and crash-safe writes, with the text-mode line-end translation that message
// files use: byte 10 is stored as 13,10 and the pair 13,10 reads back as 10; every other byte,
// 13 and 26 included, is stored and read as it is.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace signcast {

using Bytes = std::vector<std::uint8_t>;

enum class LineEnds { AsStored, TextMode };

// What reading a file gave: its bytes, or why there are none.
struct FileRead {
    Bytes bytes;
    std::error_code error;  // no_such_file_or_directory when nothing is at the path
    bool complete = true;   // false when the file holds more than was read

    bool ok() const { return !error; }
    bool missing() const { return error == std::errc::no_such_file_or_directory; }
};

// Reads at most maxBytes of the file (TextMode: then 13,10 pairs become 10). Only a regular file,
// or a link to one, is read: a pipe or a device in its place could block the program or answer
// without end, so it is refused with fileNotRegular() before anything is read from it.
FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes,
                  LineEnds lineEnds = LineEnds::AsStored);

// readFile's bytes; nullopt when the file cannot be read.
std::optional<Bytes> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);
std::optional<Bytes> readTextFile(const std::filesystem::path& path, std::size_t maxBytes);

// The reasons given for a path that holds something other than a regular file, and for a file
// that cannot be rewritten because it is too large to be read whole.
std::error_code fileNotRegular();
std::error_code fileTooLarge();

// Whether anything is at the path: a file, readable or not, or a link, whether or not its
// target is there.
bool entryExists(const std::filesystem::path& path);

// Writes into a temporary file beside `path` and renames it over `path`, so that the file is
// either the old one or the complete new one, never partial. Returns the failure, if any.
std::error_code replaceFileBytes(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes);

// replaceFileBytes after turning every 10 into 13,10.
std::error_code writeTextFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes);

// The bytes with every 10 turned into 13,10, as a text-mode file stores them.
Bytes toTextMode(std::span<const std::uint8_t> bytes);

// One file of a group that is replaced together: its new bytes as stored, or nothing when the
// file goes.
struct FileChange {
    std::filesystem::path path;
    std::optional<Bytes> bytes;
};

// Why a group of changes was not made, and the file it concerns. `oldFileUnreadable` when the
// file in place could not be read, so it was neither replaced nor removed.
struct ChangeFailure {
    std::filesystem::path path;
    std::error_code error;
    bool oldFileUnreadable = false;
};

// Makes every change or none. Each new file is written in full beside its path before any file
// is replaced, so a full disk stops the group before it starts; the old files are read first and
// written back when a later replacement or removal fails. A file in place that cannot be read is
// neither replaced nor removed: the group stops there.
std::optional<ChangeFailure> replaceFilesTogether(std::span<const FileChange> changes);

// A sequential reader over bytes with a sticky ok flag: a read past the end fills what it can,
// leaves the rest of the destination as it was, and every later read gets nothing.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Copies up to destination.size() bytes; returns how many came.
    std::size_t read(std::span<std::uint8_t> destination);
    void skip(std::size_t count);
    bool ok() const { return ok_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace signcast
