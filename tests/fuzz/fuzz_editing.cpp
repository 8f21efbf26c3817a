// The editor driven by any sequence of keys, characters, commands, list picks, clicks and scrolls,
// from a fresh workspace of a shipped sign: the buffer keeps its shape after every operation,
// the surface paints, and Preview and Send All build their transmissions.

#include "editing/editor.h"
#include "fuzz_support.h"
#include "protocol/capturing_link.h"

namespace {

using namespace signcast;

constexpr const char* kFontFiles[] = {"Char_5.asm",  "Char_7.asm",  "Char_10f.asm", "Char_16.asm",
                                      "Char_15.asm", "Char_7f.asm", "Char_16f.asm", "Char_15f.asm"};
constexpr Control kLists[] = {Control::ZoomList, Control::SpeedList, Control::ModeList,
                              Control::FontSizeList};
// Control numbers run from 1000 to 1134; the last value stands for the help accelerator.
constexpr int kFirstControl = 1000;
constexpr int kControlRange = 136;

// A workspace of sign `which` holding only its settings and fonts, as every run starts from.
std::filesystem::path freshWorkspace(std::uint8_t which) {
    const Settings& settings = fuzz::shippedSettings(which);
    const auto shipped = fuzz::scratchFolder() / settings.display;
    const auto folder = fuzz::scratchFolder() / ("editing-" + settings.display);
    namespace fs = std::filesystem;
    if (!fs::exists(folder)) {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::copy_file(entry.path(), folder / entry.path().filename());
        const auto fonts = fs::path(SIGNCAST_RESOURCE_DIR) / "fonts";
        for (const char* file : kFontFiles) fs::copy_file(fonts / file, folder / file);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension != ".ini" && extension != ".asm") fs::remove(entry.path());
    }
    return folder;
}

// Reads one byte of the sequence; 0 once it has run out.
struct Cursor {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    int next() { return at < size ? data[at++] : 0; }
};

}  // namespace

// Byte 0 picks the sign; then each operation is one byte of kind and its argument bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto workspace = freshWorkspace(data[0]);
    fuzz::QuietUi ui;
    Editor editor(ui);
    if (editor.open(workspace, fuzz::scratchFolder() / "no-bitmaps",
                    fuzz::scratchFolder() / "no-templates") != OpenStatus::Ok)
        __builtin_trap();
    CapturingLink link;
    const FixedClock clock({2024, 3, 7, 9, 5, 0, 4});
    editor.attachSignLink(link, clock);

    Cursor in{data + 1, size - 1};
    while (!in.done()) {
        switch (in.next() % 10) {
            case 0:
                editor.character(in.next());
                break;
            case 1:
                editor.typeKey(in.next());
                break;
            case 2:
                editor.keyDown(in.next());
                break;
            case 3:
                editor.keyUp(in.next());
                break;
            case 4: {
                const int control = kFirstControl + in.next() % kControlRange;
                editor.command(control == kFirstControl + kControlRange - 1
                                   ? static_cast<int>(Control::Help)
                                   : control);
                break;
            }
            case 5: {
                const Control list = kLists[in.next() % 4];
                editor.selectListValue(list, in.next() - 8);
                break;
            }
            case 6: {
                const int x = in.next() * 4, y = in.next() * 2;
                editor.pointerPressed(x, y, in.next() & 1);
                break;
            }
            case 7: {
                const int x = in.next() * 4, y = in.next() * 2;
                editor.pointerMoved(x, y, static_cast<unsigned>(in.next() & 3));
                break;
            }
            case 8: {
                const int command = in.next() % 8;
                editor.scroll(static_cast<ScrollCommand>(command), in.next());
                break;
            }
            default: {
                const int width = in.next() * 8, height = in.next() * 4;
                editor.resize(width, height);
                break;
            }
        }
        const MessageBuffer& buffer = editor.buffer();
        if (buffer.length < 0 || buffer.length >= kPositions ||
            buffer.text.chars[static_cast<std::size_t>(buffer.length)] != 0 || buffer.caret < 0 ||
            buffer.caret > buffer.length)
            __builtin_trap();
    }
    const Image& image = editor.surfaceImage();
    volatile std::size_t sink = image.pixels.size() + link.captured().size();
    (void)sink;
    editor.saveEdited();
    return 0;
}
