#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string_view>

namespace signcast::fuzz {

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "signcast-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return folder;
}

std::vector<std::span<const std::uint8_t>> splitInput(const std::uint8_t* data, std::size_t size,
                                                      std::size_t parts) {
    constexpr std::string_view kSeparator = "\n--\n";
    std::vector<std::span<const std::uint8_t>> out;
    std::span<const std::uint8_t> rest(data, size);
    while (out.size() + 1 < parts) {
        auto at = std::search(rest.begin(), rest.end(), kSeparator.begin(), kSeparator.end());
        auto cut = static_cast<std::size_t>(at - rest.begin());
        out.push_back(rest.first(cut));
        rest = rest.subspan(std::min(rest.size(), cut + kSeparator.size()));
    }
    out.push_back(rest);
    return out;
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace signcast::fuzz
