// Messages made in the editor, on every shipped profile, come back unchanged through the scripts'
// round trips: export then import, and show then set, into the same workspace write the very files
// the editor saved.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/script_commands.h"
#include "protocol/captured_send.h"
#include "support/json_workspace.h"

namespace signcast {
namespace {

using testing::EditorFixture;
using testing::JsonWorkspace;
using testing::kDisplays;

// A sign owner at work: a seeded run of typing, breaks, attribute commands over the caret or a
// selection, objects, modes, speeds, alignment, cut and paste, and the header.
class EditorSession {
public:
    EditorSession(EditorFixture& f, unsigned seed)
        : f_(f),
          random_(seed),
          animations_(*offeredAnimations(f.e().settings(), testing::kResources / "templates")) {}

    void compose(int steps) {
        for (int step = 0; step < steps; ++step) act();
        if (f_.buffer().headerMode) f_.e().command(Control::Header);
    }

private:
    int pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    // A control of [first, last] that the sign offers, or 0 when none is.
    int offered(int first, int last) {
        std::vector<int> controls;
        for (int c = first; c <= last; ++c)
            if (f_.e().controlEnabled(c)) controls.push_back(c);
        return controls.empty()
                   ? 0
                   : controls[static_cast<std::size_t>(pick(static_cast<int>(controls.size())))];
    }
    void click(int control) {
        if (control != 0) f_.e().command(control);
    }

    void act() {
        Editor& e = f_.e();
        const Settings& s = e.settings();
        constexpr std::string_view letters = "aBcdEfghIJ0 1\xE9\x80{}\\!";
        switch (pick(16)) {
            case 0:
            case 1:
            case 2:
                for (int n = 1 + pick(8); n > 0; --n)
                    e.character(static_cast<std::uint8_t>(
                        letters[static_cast<std::size_t>(pick(static_cast<int>(letters.size())))]));
                break;
            case 3:
                e.character(13);
                break;
            case 4: {
                const bool rgb = s.isRgb();
                const int first = static_cast<int>(rgb ? Control::RgbColour0 : Control::Colour0);
                click(offered(first, first + (rgb ? 28 : 11)));
                break;
            }
            case 5:
                click(offered(static_cast<int>(Control::Flash), static_cast<int>(Control::Flash)));
                break;
            case 6:
                click(e.fontPaletteTwoRows() ? offered(static_cast<int>(Control::StandardNormal),
                                                       static_cast<int>(Control::FancyShadow))
                                             : offered(static_cast<int>(Control::OneRowNormal),
                                                       static_cast<int>(Control::OneRowShadow)));
                break;
            case 7: {
                constexpr int sizes[] = {0, 1, 2, 3, 8};
                const int size = sizes[pick(5)];
                if (s.fontSlotOffered(size)) e.selectListValue(Control::FontSizeList, size);
                break;
            }
            case 8: {
                const auto modes = s.modesOffered();
                if (modes.size() > 0 && e.controlEnabled(static_cast<int>(Control::ModeList)))
                    e.selectListValue(
                        Control::ModeList,
                        modes[static_cast<std::size_t>(pick(static_cast<int>(modes.size())))]);
                break;
            }
            case 9:
                e.selectListValue(Control::SpeedList, pick(kSpeedCodes));
                break;
            case 10:
                e.command(pick(2) ? Control::AlignLeft : Control::AlignCentre);
                break;
            case 11:
                e.command(pick(2) ? Control::InsertTime : Control::InsertDate);
                break;
            case 12: {
                // The buttons of the sign's animation palette, in the message: on a two-line sign
                // the breaks that give an animation its page would pass a header's one line.
                if (f_.buffer().headerMode) break;
                const OfferedAnimation& a = animations_[static_cast<std::size_t>(
                    pick(static_cast<int>(animations_.size())))];
                click(kAnimationControls[static_cast<std::size_t>(a.entry)]);
                break;
            }
            case 13:
                // Shift with the arrows selects what the next command works on.
                (pick(2) ? f_.shiftPress(testing::kLeft, 1 + pick(6))
                         : f_.press(pick(2) ? testing::kLeft : testing::kRight, 1 + pick(6)));
                break;
            case 14:
                if (pick(2)) {
                    f_.shiftPress(testing::kLeft, 1 + pick(5));
                    e.character(3);  // Ctrl+C
                    f_.press(testing::kRight, pick(4));
                    e.character(22);  // Ctrl+V
                } else if (f_.buffer().length > 3) {
                    f_.press(testing::kDelete);
                }
                break;
            default:
                if (e.controlEnabled(static_cast<int>(Control::Header))) e.command(Control::Header);
                break;
        }
    }

    EditorFixture& f_;
    std::mt19937 random_;
    std::vector<OfferedAnimation> animations_;
};

constexpr int kMessages = 12;

// Messages 1..kMessages composed in an editor on `display`, saved in f.dir.
void composeMessages(EditorFixture& f, unsigned seed) {
    for (int n = 0; n < kMessages; ++n) {
        if (n > 0) f.e().command(Control::NextMessage);
        EditorSession(f, seed + static_cast<unsigned>(n)).compose(40);
        // A backspace in an emptied message deletes it; the next one starts empty.
        if (f.buffer().length == 0) f.type("x");
    }
    f.e().command(Control::FirstMessage);
    ASSERT_EQ(f.e().lastMessageNumber(), kMessages - 1);
}

std::vector<std::uint8_t> transmission(JsonWorkspace& ws, int n) {
    const FixedClock clock({2026, 12, 18, 10, 30, 0, 5});
    return captureSend(ws.settings, *ws.buffer, *ws.files, ws.ui, clock,
                       [n](SendOperations& send) { return send.sendOne(n); })
        .bytes;
}

// Writes each message back through `rewrite` and checks that the sign gets the very same
// transmission and that its files stay byte for byte the ones the editor saved; `rewrite` returns
// what went wrong, and says what it wrote in `trace`.
template <typename Rewrite>
void expectEveryMessageKept(const char* display, unsigned seed, Rewrite rewrite) {
    EditorFixture f(display);
    composeMessages(f, seed);
    JsonWorkspace ws(f.dir);
    for (int n = 0; n < kMessages; ++n) {
        testing::TempFolder saved;
        const std::vector<std::string> names{ws.files->messagePath(n).filename().string(),
                                             ws.files->headerPath(n).filename().string()};
        for (const std::string& name : names)
            if (std::filesystem::exists(f.dir / name))
                std::filesystem::copy_file(f.dir / name, saved / name);
        const std::vector<std::uint8_t> sent = transmission(ws, n);
        std::string trace;
        const std::string problem = rewrite(ws, n, trace);
        SCOPED_TRACE(std::string(display) + " message " + std::to_string(n) + ": " + trace);
        ASSERT_EQ(problem, "");
        EXPECT_EQ(transmission(ws, n), sent);
        for (const std::string& name : names)
            EXPECT_EQ(testing::difference(saved, f.dir, name), "");
    }
}

TEST(EditorRoundTrip, ExportThenImportWritesEveryFileTheEditorSaved) {
    for (const unsigned seed : {26u, 31u, 33u, 34u, 37u, 43u, 72u})
        for (const char* display : kDisplays)
            expectEveryMessageKept(display, seed * 1000,
                                   [](JsonWorkspace& ws, int n, std::string& trace) {
                                       const nlohmann::json exported = ws.exported(n);
                                       trace = exported.dump();
                                       return ws.import(n, exported);
                                   });
}

TEST(EditorRoundTrip, ShowThenSetWritesEveryFileTheEditorSaved) {
    for (const unsigned seed : {29u, 31u, 33u, 34u, 37u, 40u, 43u, 45u, 53u, 55u})
        for (const char* display : kDisplays)
            expectEveryMessageKept(
                display, seed * 1000, [](JsonWorkspace& ws, int n, std::string& trace) {
                    const TextFormSign sign{ws.fonts, ws.animations};
                    SetRequest request;
                    request.message = n;
                    request.text =
                        showMessage(sign, *ws.files, *ws.buffer, ws.reports, n, FileKind::Message);
                    request.header =
                        showMessage(sign, *ws.files, *ws.buffer, ws.reports, n, FileKind::Header);
                    trace = request.text + " | header: " + *request.header;
                    std::vector<Substitution> substitutions;
                    return setMessage(sign, *ws.files, *ws.buffer, ws.reports, request,
                                      substitutions);
                });
}

}  // namespace
}  // namespace signcast
