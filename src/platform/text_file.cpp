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

}  // namespace

std::optional<Bytes> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // The size sets the first buffer only: a file that grows while it is read still stops at
    // the limit. One byte more than the size lets the end be seen without growing the buffer.
    struct stat info {};
    std::size_t expected = 8192;
    if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size) + 1;
    Bytes bytes;
    std::size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size())
            bytes.resize(std::min(maxBytes, std::max(expected, bytes.size() * 2)));
        std::size_t got = std::fread(bytes.data() + filled, 1, bytes.size() - filled, file);
        filled += got;
        if (got == 0) break;
    }
    std::fclose(file);
    bytes.resize(filled);
    return bytes;
}

std::optional<Bytes> readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    auto bytes = readFileBytes(path, maxBytes);
    if (!bytes) return bytes;
    Bytes& b = *bytes;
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
    return bytes;
}

std::error_code replaceFileBytes(const std::filesystem::path& path,
                                 std::span<const std::uint8_t> bytes) {
    std::string temp = path.string() + ".XXXXXX";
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
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = lastError();
    if (failure) ::unlink(temp.c_str());
    return failure;
}

std::error_code writeTextFile(const std::filesystem::path& path,
                              std::span<const std::uint8_t> bytes) {
    Bytes translated;
    translated.reserve(bytes.size() + bytes.size() / 8);
    for (std::uint8_t b : bytes) {
        if (b == 10) translated.push_back(13);
        translated.push_back(b);
    }
    return replaceFileBytes(path, translated);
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
