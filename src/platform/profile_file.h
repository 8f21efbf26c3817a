#pragma once

// Reading and writing INI-style profile files: "[Section]" headers and "key=value" lines.
// Section and key names compare without regard to ASCII letter case. A file that cannot be read
// reads as an empty one, so every key takes its default; `error()` tells why, unless it is
// simply missing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace signcast {

class ProfileFile {
public:
    // Reads the whole file once; at most kMaxFileBytes are looked at.
    static ProfileFile open(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }
    bool exists() const { return exists_; }
    // Why an existing file (or something else at its path) could not be read; empty otherwise.
    std::error_code error() const { return error_; }

    // The key's value with surrounding blanks (and one pair of enclosing quotes) removed, cut to
    // size - 1 characters as a fixed buffer of `size` bytes would hold; `fallback` (cut the same
    // way) when the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback, std::size_t size) const;

    // An optional sign and decimal digits, or hexadecimal digits after "0x"; parsing stops at the
    // first other character and gives 0 when no digit came. A missing key or an empty value gives
    // `fallback`. Values wrap to 32 bits as the text would in a 32-bit register.
    int readInt(std::string_view section, std::string_view key, int fallback) const;

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::string content_;
    bool exists_ = false;
    std::error_code error_;
};

// Replaces the value of `key` in `section`, or adds the key (and the section) when missing,
// keeping every other byte of the file as it was. New lines follow the file's own line ends.
// A file that cannot be read, or only in part (longer than kMaxFileBytes), is left as it is.
// Returns the failure, if any; a value holding a line break is invalid_argument.
std::error_code writeProfileString(const std::filesystem::path& path, std::string_view section,
                                   std::string_view key, std::string_view value);

// Parses an integer the way profile values are parsed (see readInt); `fallback` when empty.
int parseProfileInt(std::string_view text, int fallback);

}  // namespace signcast
