/*
 * Gives the fuzz targets their place on disk and their fixed sign data. Whatever is written goes
 * beneath one temporary folder, made on first use and removed at exit. Settings are read from
 * copies placed there, and fonts and animations are loaded according to those settings, so asking
 * for either one first also reads the settings. Each table is built once in a function-local
 * static and shared by reference across runs. Shipped data that fails to load traps, because no
 * fuzz input can cause that.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/profile_file.h"

namespace signcast::fuzz {

const std::filesystem::path& scratchFolder() {
    // Never destroyed, so that the exit handler can still name the folder it removes.
    static const auto* folder = [] {
        // mkdtemp replaces the X's in place, so the pattern has to be a modifiable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "signcast-fuzz-XXXXXX").string();
        const auto* made = new std::filesystem::path(::mkdtemp(pattern.data()));
        // By the time the handler runs the static is set, so this call only fetches the path. The
        // error_code overload keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// Only the first parts - 1 separators cut; later ones stay in the last part. With parts = 2,
// "A\n--\nB\n--\nC" gives "A" and "B\n--\nC". The spans point into the input, so they are valid
// only as long as it is.
std::vector<std::span<const std::uint8_t>> splitInput(const std::uint8_t* data, std::size_t size,
                                                      std::size_t parts) {
    constexpr std::string_view kSeparator = "\n--\n";
    std::vector<std::span<const std::uint8_t>> out;
    std::span<const std::uint8_t> rest(data, size);
    while (out.size() + 1 < parts) {
        // Without a separator the search returns the end, so this part takes everything left. The
        // min below then keeps the skip inside the span: with 10 bytes left it skips 10, not 14,
        // and the following parts are empty.
        auto at = std::search(rest.begin(), rest.end(), kSeparator.begin(), kSeparator.end());
        auto cut = static_cast<std::size_t>(at - rest.begin());
        out.push_back(rest.first(cut));
        rest = rest.subspan(std::min(rest.size(), cut + kSeparator.size()));
    }
    out.push_back(rest);
    return out;
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before a caller opens it.
void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

const Settings& shippedSettings(std::uint8_t which) {
    static const auto all = [] {
        constexpr std::array<const char*, kShippedSigns> kDisplays{"SHOP80", "CAFE120", "BOARD8",
                                                                   "COLOR96", "HALL160"};
        std::array<Settings, kShippedSigns> list;
        const auto profiles = std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "profiles";
        for (std::size_t i = 0; i < kShippedSigns; ++i) {
            const std::string display = kDisplays[i];
            // Each sign has its own folder because the Editor.ini copies differ in their Display
            // value.
            const auto folder = scratchFolder() / display;
            std::filesystem::create_directories(folder);
            constexpr auto kReplace = std::filesystem::copy_options::overwrite_existing;
            std::filesystem::copy_file(profiles / "Editor.ini", folder / "Editor.ini", kReplace);
            std::filesystem::copy_file(profiles / (display + ".ini"), folder / (display + ".ini"),
                                       kReplace);
            // Display names the profile to read. The edit touches the copy, never the shipped
            // file.
            writeProfileString(folder / "Editor.ini", "Lumitext", "Display", display);
            QuietUi ui;
            Reports reports(ui);
            if (readSettings(folder, list[i], reports) != ReadStatus::Ok) __builtin_trap();
        }
        return list;
    }();
    // Any byte is a valid choice: 7 % 5 = 2 gives BOARD8.
    return all[which % kShippedSigns];
}

const Fonts& shippedFonts(std::uint8_t which) {
    static const auto all = [] {
        std::array<std::unique_ptr<Fonts>, kShippedSigns> list;
        for (std::size_t i = 0; i < kShippedSigns; ++i) {
            const Settings& s = shippedSettings(static_cast<std::uint8_t>(i));
            list[i] = std::make_unique<Fonts>();
            if (loadFonts(std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "fonts", s.protocol,
                          s.xres, *list[i]) > 0)
                __builtin_trap();
        }
        return list;
    }();
    return *all[which % kShippedSigns];
}

const std::vector<OfferedAnimation>& shippedAnimations(std::uint8_t which) {
    static const auto all = [] {
        std::array<std::vector<OfferedAnimation>, kShippedSigns> list;
        for (std::size_t i = 0; i < kShippedSigns; ++i) {
            auto offered =
                offeredAnimations(shippedSettings(static_cast<std::uint8_t>(i)),
                                  std::filesystem::path(SIGNCAST_RESOURCE_DIR) / "templates");
            if (!offered) __builtin_trap();
            list[i] = std::move(*offered);
        }
        return list;
    }();
    return all[which % kShippedSigns];
}

std::string fileBytes(const std::filesystem::path& path) {
    // A stream that failed to open yields the end iterator at once, hence the empty string for a
    // missing file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reports must exist before the files that take them, which the order of the members in the
// struct ensures.
ScratchMessage::ScratchMessage(const Settings& settings, const std::string& name,
                               std::span<const std::uint8_t> message,
                               std::span<const std::uint8_t> header)
    : files(scratchFolder() / name, settings, reports),
      buffer(std::make_unique<MessageBuffer>(settings.colourModel())) {
    std::filesystem::create_directories(scratchFolder() / name);
    writeFile(files.messagePath(0), message);
    writeFile(files.headerPath(0), header);
    // The buffer is put in a known state before loading. Only the message is loaded here; a target
    // that wants the header loads it itself.
    clearBuffer(*buffer, ClearKind::FullReset);
    files.loadMessage(*buffer, 0);
}

// The range is tested first, so the length is a valid index by the time the character there is
// read.
void checkTerminated(const MessageBuffer& buffer) {
    if (buffer.length < 0 || buffer.length >= kPositions ||
        buffer.text.chars[static_cast<std::size_t>(buffer.length)] != 0)
        __builtin_trap();
}

}  // namespace signcast::fuzz
