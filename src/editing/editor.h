#pragma once

// The editor as the windows see it. One Editor owns everything a running editor works on (the
// settings, the message buffer with its undo snapshot and clipboard, the glyph store, the
// layout, the message files, the transport object, the edit surface and the palette state) and
// holds no Qt. The windows turn their events into the calls below and show what the Editor
// says; they keep no editing logic of their own.
//
// Calls and what they stand for:
//   keyDown / keyUp      a key pressed or released (virtual key numbers: Shift 16, Ctrl 17,
//                        Page Up .. Delete 33..46, which type key codes 161..174); the key-downs
//                        also make up the hidden maintenance keys
//   character            a character the keyboard produced (Windows-1252 code 0..255; Ctrl
//                        with a letter gives 1..26, Backspace 8, Enter 13)
//   typeKey              any key code, exactly as the keyboard dispatcher receives it
//   command              a button, a list notification or an accelerator, by control number
//   selectListValue      the user picked an item of list 1000, 1001, 1002 or 1020: the item's
//                        value (the zoom index for 1000), then the list's command runs
//   pointerPressed/Moved the mouse over the edit surface, in surface pixels
//   scroll               the surface's scroll bar
//   resize               the main window's client size changed
//
// After a call, the windows repaint what `Ui::invalidate` named (from `surfaceImage()`), and
// after `Ui::paletteStateChanged` they read `palette()` and `controlEnabled()`: which list
// values are selected, which buttons are enabled or pressed, which icon the On/Off, flash and
// header buttons show and which pop-up palette is open. `Ui::statusChanged` asks for the status
// line and the message number again (`buffer()` and `lastMessageNumber()` give them).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editing/control_numbers.h"
#include "editing/editor_context.h"
#include "editing/palette_commands.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "render/edit_surface_input.h"

namespace signcast {

enum class OpenStatus { Ok, Fatal };

enum class Closing { Close, StayOpen };

class Editor {
public:
    explicit Editor(Ui& ui);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Start-up in two steps, so that the windows can be made between them:
    // openWorkspace opens `workspace`, reading Editor.ini and the display profile (Fatal: the
    // fatal box has been shown and the program ends), and sets up an editor with an empty buffer;
    // every other call needs it first. `bitmaps` holds the pictures by resource number
    // (<number>.png) that the edit surface draws: animations and rotate arrows; `templates` the
    // palette templates, which name the sign's animations.
    // loadFirstMessage loads the fonts (one box when a file is missing) and shows message 0.
    OpenStatus openWorkspace(const std::filesystem::path& workspace,
                             const std::filesystem::path& bitmaps,
                             const std::filesystem::path& templates);
    void loadFirstMessage();
    // Both steps at once.
    OpenStatus open(const std::filesystem::path& workspace, const std::filesystem::path& bitmaps,
                    const std::filesystem::path& templates);

    // Preview and Send All go out on `link`, with the time from `clock`; without a link they do
    // nothing. Both must outlive the Editor.
    void attachSignLink(SignTransport& link, const Clock& clock);
    // Send All and Play All then send what `filter` has due; nullptr sends every message on.
    void setRunFilter(RunFilter* filter);

    // Keyboard.
    void keyDown(int virtualKey);
    void keyUp(int virtualKey);
    void character(int code);
    void typeKey(int code);
    // Text from another program's clipboard (UTF-8); clipboardText is the editor's own copy as
    // text for them.
    void pasteText(std::string_view utf8);
    std::string clipboardText() const;

    // Palettes and accelerators.
    CommandEffects command(int control);
    CommandEffects command(Control control) { return command(static_cast<int>(control)); }
    CommandEffects selectListValue(Control list, int value);

    // Edit surface. `mainWindowHasFocus` false: the click only gives the focus back.
    ClickResult pointerPressed(int x, int y, bool mainWindowHasFocus);
    // `keyState`: non-zero while a mouse button (or Shift or Ctrl) is held.
    void pointerMoved(int x, int y, unsigned keyState);
    // Returns the lines scrolled; the surface repaints when it is not 0.
    int scroll(ScrollCommand command, int thumbPosition);
    void resize(int clientWidth, int clientHeight);

    // The edit surface as painted, painted now when stale; surface() gives its size, scroll
    // position, line count and caret.
    const Image& surfaceImage();
    // Paints the attribute sample window onto another canvas.
    void paintSample(Canvas& canvas);

    // Saves the message or header being edited; a failure has been reported.
    SaveStatus saveEdited();
    // The main window closes: saves what is edited and, when that failed, asks whether to close
    // all the same. Closing, the window's outer rectangle and the zoom chosen (none: the setting
    // stays) go back to Editor.ini, and an RGB sign's custom colours to its profile; a write that
    // failed has been reported.
    Closing close(Rect window, std::optional<int> zoom);

    // The transmission the last Play command built (Control::Play, Control::PlayAll): what
    // Preview or Send All would have sent; empty when nothing could be built.
    const std::vector<std::uint8_t>& playedTransmission() const;
    // The message number of each place in its run sequence.
    const std::vector<int>& playedMessages() const;
    // After Play All: the messages that were on, whether due or not.
    const std::vector<int>& playedMessagesOn() const;
    // Builds what Play All builds, with `filter` choosing what is due (a moment the user picked)
    // in place of the filter given to setRunFilter.
    void buildPlayAll(RunFilter& filter);
    // Send All at a change time of the programme, as the user's Send All does; how it went shows
    // on the status line (lastSend), even when nothing reached the link.
    void sendAllOnSchedule();
    const Fonts& fonts() const;
    // The pictures by resource number: animations among them.
    const BitmapLibrary& bitmaps() const;

    // State the windows read.
    const PaletteState& palette() const;
    bool controlEnabled(int control) const;
    // The font palette in use: two rows unless the 5-row size is chosen.
    bool fontPaletteTwoRows() const;
    const MessageBuffer& buffer() const;
    const EditSurface& surface() const;
    int lastMessageNumber() const;
    // The last Preview or Send All that went to the sign's link.
    const LastSend& lastSend() const;

    // What start-up, the sign search and closing need beyond editing.
    Settings& settings();
    const Settings& settings() const;
    TransportObject& transport();
    MessageFiles& files();
    Reports& reports();
    const std::filesystem::path& workspace() const;

private:
    // The opened workspace reports through it, from the settings' first box on.
    Reports reports_;
    std::unique_ptr<EditorContext> context_;
};

}  // namespace signcast
