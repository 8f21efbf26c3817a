/*
 * Drives an editor through the same key, character and command calls for each test, on a workspace
 * built anew in a temporary folder. Construction fills the folder and opens the editor; the input
 * helpers then change its state, and the readers rebuild strings from the message buffer for
 * comparison. Helpers that walk the caret read its position back from the buffer after each key
 * press.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editing/editor.h"
#include "support/workspace.h"

namespace signcast::testing {

inline const std::filesystem::path kResources{SIGNCAST_RESOURCE_DIR};

// Virtual keys as the main window passes them on.
inline constexpr int kBackspace = 8;
inline constexpr int kShift = 16;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;

// An editor opened on a fresh workspace of one shipped profile, with the shipped fonts.
struct EditorFixture {
    // Members are destroyed in reverse order, so the editor goes before the ui it was built with
    // and the folder it opened.
    TempFolder dir;
    RecordingUi ui;
    std::unique_ptr<Editor> editor;

    explicit EditorFixture(std::string_view display = "SHOP80",
                           const std::function<void(const TempFolder&)>& prepare = {}) {
        makeWorkspace(dir, display);
        for (const auto& font : std::filesystem::directory_iterator(kResources / "fonts"))
            if (font.path().extension() == ".asm")
                std::filesystem::copy_file(font.path(), dir / font.path().filename().string());
        // Runs after the profile and fonts are in place and before the editor opens, so files
        // changed here are what the editor reads at start.
        if (prepare) prepare(dir);
        editor = std::make_unique<Editor>(ui);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that.
        EXPECT_EQ(editor->open(dir.path(), kResources / "bitmaps", kResources / "templates"),
                  OpenStatus::Ok);
    }

    Editor& e() { return *editor; }
    const MessageBuffer& buffer() const { return editor->buffer(); }

    // The cast keeps codes above 127 positive where char is signed: "\xe9" arrives as 233, not
    // -23.
    void type(std::string_view text) {
        for (char c : text) editor->character(static_cast<std::uint8_t>(c));
    }
    void press(int virtualKey, int times = 1) {
        for (int i = 0; i < times; ++i) {
            editor->keyDown(virtualKey);
            editor->keyUp(virtualKey);
        }
    }
    // Shift stays down across all the presses, so they extend one selection.
    void shiftPress(int virtualKey, int times = 1) {
        editor->keyDown(kShift);
        press(virtualKey, times);
        editor->keyUp(kShift);
    }
    void selectAll() {
        // The bound ends the loop if the caret stops moving; 1500 steps cover the longest typed
        // text of 1499 positions.
        for (int i = 0; i < 1500 && buffer().caret > 0; ++i) press(kLeft);
        editor->keyDown(kShift);
        toTextEnd();
        editor->keyUp(kShift);
    }

    // The text without the soft breaks the wrap pass put in.
    std::string text() const {
        std::string s;
        for (int p = 0; p < buffer().length; ++p) {
            const auto c = buffer().text.chars[static_cast<std::size_t>(p)];
            if (c != kSoftBreak) s += static_cast<char>(c);
        }
        return s;
    }
    // The object marks of text(): '.' for none.
    std::string marks() const {
        std::string s;
        for (int p = 0; p < buffer().length; ++p) {
            const auto m =
                static_cast<char>(buffer().text.objectMarks[static_cast<std::size_t>(p)]);
            // Skips the same positions as text(), so index i means the same character in both
            // strings.
            if (buffer().text.chars[static_cast<std::size_t>(p)] != kSoftBreak)
                s += m == 0 ? '.' : m;
        }
        return s;
    }
    // Every position of the text, soft breaks included.
    std::string positions() const {
        return {buffer().text.chars.begin(), buffer().text.chars.begin() + buffer().length};
    }
    static std::string withoutSoftBreaks(std::string s) {
        std::erase(s, static_cast<char>(kSoftBreak));
        return s;
    }
    void toTextEnd() {
        for (int i = 0; i < 1500 && buffer().caret < buffer().length; ++i) press(kRight);
    }

    // Messages 0..texts.size()-1 holding the given texts; message 0 is shown afterwards.
    void makeMessages(std::initializer_list<std::string_view> texts) {
        bool first = true;
        for (std::string_view t : texts) {
            if (!first) editor->command(Control::NextMessage);
            first = false;
            type(t);
        }
        editor->command(Control::FirstMessage);
    }
    // Counts from message 0: for 2 it goes to the first message and then two forward.
    void showMessage(int number) {
        editor->command(Control::FirstMessage);
        for (int i = 0; i < number; ++i) editor->command(Control::NextMessage);
    }
};

}  // namespace signcast::testing
