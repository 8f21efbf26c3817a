/*
 * Finds and edits values in INI text by byte offset, without building a table of keys. Reads and
 * writes both go through locate, which scans line by line and returns offsets into the text: the
 * readers copy the value out, and writeProfileString splices new text in at those offsets. A
 * ProfileFile keeps the content it read in open, so a later write to the same path shows only in a
 * newly opened object.
 */
#include "platform/profile_file.h"

#include <cstdint>
#include <optional>
#include <span>

#include "platform/text_file.h"

namespace signcast {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// One line of the file: where it starts, where its content ends (before any "\r\n" or "\n")
// and where the next line starts.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// For "a=1\r\nb" and begin 0 this gives end 3 and next 5. A last line without a line break gets
// next = text.size(), which ends the scan in locate.
Line lineAt(std::string_view text, std::size_t begin) {
    Line line{begin, text.size(), text.size()};
    std::size_t nl = text.find('\n', begin);
    if (nl != std::string_view::npos) {
        line.end = nl;
        line.next = nl + 1;
    }
    if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
    return line;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The first ']' closes the name and the rest of the line is ignored: "[ Main ] x" names
    // "Main". Without a ']' the line counts as an ordinary one.
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// Where a key's value sits in the text, and where the section it belongs to ends.
struct Location {
    bool sectionFound = false;
    std::size_t sectionEnd = 0;  // the start of the line after the section's last non-blank line
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

Location locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    for (std::size_t pos = 0; pos < text.size();) {
        Line line = lineAt(text, pos);
        std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (auto name = sectionName(content)) {
            // The next header ends the search even when it repeats the name, so keys in a second
            // section of that name are not found.
            if (where.sectionFound && inSection) return where;  // first matching section only
            inSection = sameName(*name, section);
            if (inSection) {
                where.sectionFound = true;
                where.sectionEnd = line.next;
            }
        } else if (inSection) {
            // Blank lines do not move the end, so a new key lands right below the last entry and
            // the gap before the next header stays.
            if (!trim(content).empty()) where.sectionEnd = line.next;
            std::size_t eq = content.find('=');
            // The first '=' splits the line, so a value may hold more of them. The first of
            // several equal keys wins.
            if (eq != std::string_view::npos && sameName(trim(content.substr(0, eq)), key)) {
                where.keyFound = true;
                where.valueBegin = line.begin + eq + 1;
                where.valueEnd = line.end;
                return where;
            }
        }
        pos = line.next;
    }
    return where;
}

std::string cut(std::string_view s, std::size_t size) {
    // Size counts a terminator: 4 keeps three characters. Zero is handled first because size - 1
    // would wrap and keep the whole text.
    if (size == 0) return {};
    return std::string(s.substr(0, size - 1));
}

}  // namespace

ProfileFile ProfileFile::open(const std::filesystem::path& path) {
    ProfileFile file;
    file.path_ = path;
    // A file over the limit still counts as read here, with keys past the limit missing;
    // writeProfileString refuses such a file instead.
    FileRead read = readFile(path, kMaxFileBytes);
    if (read.ok()) {
        file.exists_ = true;
        file.content_.assign(read.bytes.begin(), read.bytes.end());
    } else if (!read.missing()) {
        file.error_ = read.error;
    }
    return file;
}

std::optional<std::string> ProfileFile::value(std::string_view section,
                                              std::string_view key) const {
    Location where = locate(content_, section, key);
    if (!where.keyFound) return std::nullopt;
    std::string_view v = trim(
        std::string_view(content_).substr(where.valueBegin, where.valueEnd - where.valueBegin));
    // Blanks inside the quotes survive, as trimming came first. The length test keeps a lone quote
    // from serving as both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t size) const {
    if (auto found = value(section, key)) return cut(*found, size);
    return cut(fallback, size);
}

int ProfileFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    if (auto found = value(section, key)) return parseProfileInt(*found, fallback);
    return fallback;
}

int parseProfileInt(std::string_view text, int fallback) {
    text = trim(text);
    if (text.empty()) return fallback;
    std::uint32_t result = 0;
    // A bare "0x" falls through to the decimal loop and gives 0, as does "-0x10", since a sign is
    // accepted only before decimal digits.
    if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') {
        for (char c : text.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (lower(c) >= 'a' && lower(c) <= 'f')
                digit = lower(c) - 'a' + 10;
            else
                break;
            // Unsigned arithmetic makes overflow wrap instead of being undefined: "0xFFFFFFFF"
            // becomes -1.
            result = result * 16u + static_cast<std::uint32_t>(digit);
        }
        return static_cast<int>(result);
    }
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    for (char c : text) {
        if (c < '0' || c > '9') break;
        result = result * 10u + static_cast<std::uint32_t>(c - '0');
    }
    // Negating while still unsigned lets "-2147483648" reach the lowest int without signed
    // overflow.
    if (negative) result = 0u - result;
    return static_cast<int>(result);
}

std::error_code writeProfileString(const std::filesystem::path& path, std::string_view section,
                                   std::string_view key, std::string_view value) {
    // A line break inside the value would start a new line, which later reads could take for a key
    // or a header.
    if (value.find_first_of("\r\n") != std::string_view::npos)
        return std::make_error_code(std::errc::invalid_argument);
    // The file is rewritten from what was read, so what could not be read would be lost.
    FileRead read = readFile(path, ProfileFile::kMaxFileBytes);
    // A missing file passes as empty text, so the write creates it.
    if (!read.ok() && !read.missing()) return read.error;
    if (!read.complete) return fileTooLarge();
    std::string text(read.bytes.begin(), read.bytes.end());
    const std::string eol =
        (text.empty() || text.find("\r\n") != std::string::npos) ? "\r\n" : "\n";

    Location where = locate(text, section, key);
    if (where.keyFound) {
        // Everything after '=' goes, old blanks and quotes included; the line break lies outside
        // the range and stays.
        text.replace(where.valueBegin, where.valueEnd - where.valueBegin, value);
    } else {
        std::string entry = std::string(key) + "=" + std::string(value) + eol;
        if (where.sectionFound) {
            std::size_t at = where.sectionEnd;
            // The section may end the file without a line break. Adding y=2 to "[A]\nx=1" inserts
            // "\ny=2\n" at offset 7; without the leading break the entry would run on from x=1.
            if (at > 0 && text[at - 1] != '\n') entry.insert(0, eol);
            text.insert(at, entry);
        } else {
            if (!text.empty() && text.back() != '\n') text += eol;
            text.append("[").append(section).append("]").append(eol).append(entry);
        }
    }
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return replaceFileBytes(path, bytes);
}

}  // namespace signcast
