#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace signcast {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Turns each 13,10 pair into 10 in place.
void fromTextMode(Bytes& b) {
    const std::size_t n = b.size();
    std::size_t out = 0;
    // Runs between carriage returns move as blocks; files written here have one per line.
    for (std::size_t i = 0; i < n;) {
        const auto* cr = static_cast<const std::uint8_t*>(std::memchr(b.data() + i, 13, n - i));
        const std::size_t end = cr ? static_cast<std::size_t>(cr - b.data()) : n;
        if (out != i) std::memmove(b.data() + out, b.data() + i, end - i);
        out += end - i;
        i = end;
        if (i == n) break;
        if (i + 1 == n || b[i + 1] != 10) b[out++] = 13;  // a lone 13 stays
        ++i;
    }
    b.resize(out);
}

class FileErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int code) const override {
        return code == kTooLarge ? "File too large" : "Not a regular file";
    }
    static constexpr int kNotRegular = 1;
    static constexpr int kTooLarge = 2;
};

// Reads up to `limit` bytes from `fd` into `bytes` from `filled` on; false on a read error.
bool readInto(int fd, Bytes& bytes, std::size_t& filled, std::size_t limit, std::size_t expected) {
    while (filled < limit) {
        if (filled == bytes.size())
            bytes.resize(std::min(limit, std::max(expected, bytes.size() * 2)));
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

const FileErrorCategory& fileErrors() {
    static const FileErrorCategory category;
    return category;
}

std::error_code fileNotRegular() { return {FileErrorCategory::kNotRegular, fileErrors()}; }
std::error_code fileTooLarge() { return {FileErrorCategory::kTooLarge, fileErrors()}; }

bool entryExists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes, LineEnds lineEnds) {
    FileRead result;
    // Looked at before opening, as opening a device can already change it; checked again on
    // the open file, which may have been swapped in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.error = lastError();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = fileNotRegular();
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = lastError();
        return result;
    }
    if (::fstat(fd, &info) != 0)
        result.error = lastError();
    else if (!S_ISREG(info.st_mode))
        result.error = fileNotRegular();
    if (result.error) {
        ::close(fd);
        return result;
    }
    // The size sets the first buffer only: a file that grows while it is read still stops at
    // the limit. One byte more than the size lets the end be seen without growing the buffer.
    const std::size_t expected =
        info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 8192;
    std::size_t filled = 0;
    bool read = readInto(fd, result.bytes, filled, maxBytes, expected);
    if (read && filled == maxBytes) {
        std::uint8_t probe = 0;
        ssize_t more = 0;
        do more = ::read(fd, &probe, 1);
        while (more < 0 && errno == EINTR);
        result.complete = more == 0;
        read = more >= 0;
    }
    if (!read) result.error = lastError();
    ::close(fd);
    result.bytes.resize(filled);
    if (result.error)
        result.bytes.clear();
    else if (lineEnds == LineEnds::TextMode)
        fromTextMode(result.bytes);
    return result;
}

std::optional<Bytes> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead read = readFile(path, maxBytes);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

std::optional<Bytes> readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead read = readFile(path, maxBytes, LineEnds::TextMode);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

namespace {

// Writes the bytes into a new temporary file beside `path`, named in `temp`; it is gone again
// after a failure.
std::error_code writeTemporary(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes, std::string& temp) {
    temp = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return lastError();
    std::error_code failure;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && !failure) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // A new file gets the permissions a plain create would give, not mkstemp's 0600.
    if (!failure) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::close(fd) != 0 && !failure) failure = lastError();
    if (failure) ::unlink(temp.c_str());
    return failure;
}

// The old files of a group are kept in memory while it is made; the files this program writes
// are far smaller.
constexpr std::size_t kLargestKeptFile = 16 * 1024 * 1024;

}  // namespace

std::error_code replaceFileBytes(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) {
    std::string temp;
    std::error_code failure = writeTemporary(path, bytes, temp);
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) {
        failure = lastError();
        ::unlink(temp.c_str());
    }
    return failure;
}

std::optional<ChangeFailure> replaceFilesTogether(std::span<const FileChange> changes) {
    struct Step {
        const FileChange* change;
        std::optional<Bytes> old;  // nothing when no file was there
        std::string temp;          // the new file, until it is renamed into place
    };
    std::vector<Step> steps;
    const auto dropTemporaries = [&steps] {
        for (const Step& step : steps)
            if (!step.temp.empty()) ::unlink(step.temp.c_str());
    };
    for (const FileChange& change : changes) {
        Step step{&change, std::nullopt, {}};
        // A link to nothing holds nothing to keep.
        FileRead old = readFile(change.path, kLargestKeptFile);
        if (old.ok() && !old.complete) old.error = fileTooLarge();
        if (!old.ok() && !old.missing()) {
            dropTemporaries();
            return ChangeFailure{change.path, old.error, true};
        }
        if (old.ok()) step.old = std::move(old.bytes);
        if (change.bytes) {
            if (std::error_code failure = writeTemporary(change.path, *change.bytes, step.temp)) {
                dropTemporaries();
                return ChangeFailure{change.path, failure};
            }
        }
        steps.push_back(std::move(step));
    }
    // Every new file is written; now the old ones are replaced or removed, and the ones already
    // replaced are put back when another cannot be.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Step& step = steps[i];
        const auto& path = step.change->path;
        std::error_code failure;
        if (!step.temp.empty()) {
            if (std::rename(step.temp.c_str(), path.c_str()) == 0)
                step.temp.clear();
            else
                failure = lastError();
        } else if (step.old && ::unlink(path.c_str()) != 0) {
            failure = lastError();
        }
        if (!failure) continue;
        for (std::size_t done = 0; done < i; ++done) {
            const Step& back = steps[done];
            if (back.old)
                replaceFileBytes(back.change->path, *back.old);
            else
                ::unlink(back.change->path.c_str());
        }
        dropTemporaries();
        return ChangeFailure{path, failure};
    }
    return std::nullopt;
}

Bytes toTextMode(std::span<const std::uint8_t> bytes) {
    Bytes translated;
    translated.reserve(bytes.size() + bytes.size() / 8);
    for (std::uint8_t b : bytes) {
        if (b == 10) translated.push_back(13);
        translated.push_back(b);
    }
    return translated;
}

std::error_code writeTextFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
    return replaceFileBytes(path, toTextMode(bytes));
}

std::size_t ByteReader::read(std::span<std::uint8_t> destination) {
    if (!ok_) return 0;
    std::size_t n = std::min(destination.size(), bytes_.size() - pos_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, destination.begin());
    pos_ += n;
    if (n < destination.size()) ok_ = false;
    return n;
}

void ByteReader::skip(std::size_t count) {
    if (!ok_) return;
    if (count > bytes_.size() - pos_) {
        pos_ = bytes_.size();
        ok_ = false;
        return;
    }
    pos_ += count;
}

}  // namespace signcast
