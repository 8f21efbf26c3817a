// The files of --values: name=value lines, or a CSV file read for one row (the first byte
// chooses: 0 for name=value, else the row). Values taken are in the sign's code page and hold no
// control code.

#include "cli/live_values.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace signcast;
    if (size == 0) return 0;
    const auto folder = fuzz::scratchFolder() / "values";
    std::filesystem::create_directories(folder);
    fuzz::writeFile(folder / "values", std::span(data + 1, size - 1));
    ValueSources sources;
    sources.file = "values";
    if (data[0] != 0) sources.row = data[0];
    PlaceholderValues values;
    std::vector<Substitution> substitutions;
    if (!readValues(sources, folder, values, substitutions).empty()) return 0;
    for (const auto& [name, value] : values) {
        if (!isPlaceholderName(name)) __builtin_trap();
        for (char c : value)
            if (static_cast<std::uint8_t>(c) < 32 || static_cast<std::uint8_t>(c) == 254)
                __builtin_trap();
    }
    return 0;
}
