#include "editing/key_commands.h"

#include <algorithm>
#include <array>

#include "editing/text_editing.h"
#include "platform/codepage.h"
#include "platform/transliteration.h"
#include "render/edit_surface_input.h"
#include "store/pages.h"

namespace signcast {
namespace {

// Control codes without a command are never typed: the sign would read them as codes (Esc
// starts a frame), 0 would end the text there and 12 is the wrap pass's own break.
bool isIgnoredControl(int k) {
    return isStrayControlByte(static_cast<std::uint8_t>(k)) || k == kSoftBreak;
}

void closePopupPalettes(EditorState& state) {
    PaletteState& palette = state.palette;
    if (!palette.colourPaletteShown && !palette.fontPaletteShown && !palette.animationPaletteShown)
        return;
    palette.colourPaletteShown = palette.fontPaletteShown = palette.animationPaletteShown = false;
    state.ui().paletteStateChanged();
}

bool typeCode(EditorState& state, int k, ObjectMark mark);

// The code page's þ is the buffer's animation placeholder: typed, it is spelt as text from
// elsewhere is spelt for the sign, and the user is told.
bool typeSpelt(EditorState& state, int k) {
    std::string typed;
    appendUtf8(typed, static_cast<std::uint8_t>(k));
    const CodePageText spelt = toCodePage(typed, Strictness::Transliterate);
    if (!spelt.ok()) return false;
    bool any = false;
    {
        UndoGroup group(state);
        for (char c : spelt.text)
            any = typeCode(state, static_cast<std::uint8_t>(c), ObjectMark::None) || any;
    }
    if (any) state.reports.typedReplaced(substitutionList(spelt.substitutions));
    return any;
}

// Types code k; after Enter on a Rotate page a space follows, so the page's lines run on. The
// breaks that give an animation its page are no lines of text: the sign never gets them, nor
// would it get a space marked as theirs.
bool typeCode(EditorState& state, int k, ObjectMark mark) {
    MessageBuffer& buffer = state.buffer;
    if (k == kAnimationPlaceholder && mark != ObjectMark::Animation) return typeSpelt(state, k);
    if (buffer.length >= kMaxTypedLength) return false;
    if (insertCharacter(state, k, mark) == Edit::Refused) return false;
    if (k == kHardBreak && mark == ObjectMark::None && buffer.length < kMaxTypedLength &&
        buffer.charAt(buffer.caret - 1) != ' ' && isRotate(buffer.current.mode))
        insertCharacter(state, ' ', mark);
    return true;
}

}  // namespace

// Scrolls up a line at a time while the caret is above the view, down four at a time while it
// is below.
void keepCaretVisible(EditorState& state) {
    // The painters place the caret.
    paintNow(state);
    EditSurface& surface = state.surface;
    const int band = scaled(state.render.layout.lineBandHeight, state.render.zoom.scale);
    bool scrolled = false;
    while (surface.scrollPosition > 0 && surface.caretY - scrollOffset(state.render, surface) < 0) {
        scrollBy(surface, -1);
        scrolled = true;
    }
    while (surface.scrollPosition < surface.lineCount - 1 &&
           surface.caretY - scrollOffset(state.render, surface) + band > surface.height) {
        scrollBy(surface, std::min(4, surface.lineCount - 1 - surface.scrollPosition));
        scrolled = true;
    }
    if (!scrolled) return;
    invalidateSurface(state);
    paintNow(state);
}

namespace {

enum class KeyEffect { None, Typed, DeletedForward, SelectedAll };

// The command or character of mapped key k.
KeyEffect runKey(EditorState& state, int k, ObjectMark mark) {
    switch (k) {
        case kKeySelectAll: {
            // The whole text, the caret at its end, as every editor selects all.
            MessageBuffer& buffer = state.buffer;
            buffer.selAnchor = 0;
            buffer.selEnd = buffer.caret = buffer.length;
            invalidateSurface(state);
            return KeyEffect::SelectedAll;
        }
        case kKeyCopy:
            copySelection(state);
            break;
        case kKeyBackspace:
            backspace(state);
            break;
        case kKeyPaste:
            paste(state);
            break;
        case kKeyCut:
            cutSelection(state);
            break;
        case kKeyUndo:
            undo(state, state.keys.shift ? UndoDirection::Forward : UndoDirection::Back);
            break;
        case kKeyRedo:
            undo(state, UndoDirection::Forward);
            break;
        case kKeyPageUp:
        case 170:
            moveCaret(state, CaretMove::PageUp);
            break;  // the Print key
        case kKeyPageDown:
        case 155:
            moveCaret(state, CaretMove::PageDown);
            break;
        case kKeyEnd:
            moveCaret(state, CaretMove::End);
            break;
        case kKeyHome:
            moveCaret(state, CaretMove::Home);
            break;
        case kKeyLeft:
            moveCaret(state, CaretMove::Left);
            break;
        case kKeyUp:
            moveCaret(state, CaretMove::Up);
            break;
        case kKeyRight:
            moveCaret(state, CaretMove::Right);
            break;
        case kKeyDown:
            moveCaret(state, CaretMove::Down);
            break;
        case kKeyDelete:
            deleteForward(state);
            return KeyEffect::DeletedForward;
        default:
            return typeCode(state, k, mark) ? KeyEffect::Typed : KeyEffect::None;
    }
    return KeyEffect::None;
}

// After a key that moved the caret: a selection the key did not make or extend goes, and the mode
// and speed lists show the caret's page.
void followCaret(EditorState& state, KeyEffect effect, Redraw redraw) {
    MessageBuffer& buffer = state.buffer;
    if (hasSelection(buffer) && !state.keys.shift && effect != KeyEffect::SelectedAll) {
        buffer.selAnchor = buffer.selEnd = buffer.caret;
        if (redraw == Redraw::Yes) invalidateSurface(state);
    }
    buffer.current.mode = modeAt(buffer, buffer.caret);
    buffer.current.speed = speedAt(buffer, buffer.caret);
    state.palette.modeValue = buffer.current.mode;
    state.palette.speedValue = buffer.current.speed;
    statusRefresh(buffer, state.surface, state.lastMessage, state.ui());
    if (redraw == Redraw::Yes) paintNow(state);
}

}  // namespace

std::optional<Control> acceleratorCommand(int virtualKey, bool shift) {
    struct Accelerator {
        int virtualKey;
        Control plain;
        Control shifted;
    };
    static constexpr std::array<Accelerator, 3> kAccelerators{{
        {kVirtualF1, Control::Help, Control::Help},
        {kVirtualF5, Control::Play, Control::PlayAll},
        {kVirtualF6, Control::Runs, Control::Runs},
    }};
    for (const Accelerator& accelerator : kAccelerators)
        if (accelerator.virtualKey == virtualKey)
            return shift ? accelerator.shifted : accelerator.plain;
    return std::nullopt;
}

HiddenKey hiddenKeyPressed(KeyState& keys, int virtualKey) {
    HiddenKey completed = HiddenKey::None;
    if (virtualKey == kVirtualNumLock) {
        if (keys.newerKey == kVirtualCtrl ||
            (keys.olderKey == kVirtualCtrl && keys.newerKey == kVirtualNumLock))
            completed = HiddenKey::MaintenanceDump;
        else if (keys.olderKey == kVirtualCtrl && keys.newerKey == kVirtualShift)
            completed = HiddenKey::Credits;
    }
    keys.olderKey = keys.newerKey;
    keys.newerKey = virtualKey;
    return completed;
}

void dispatchKey(EditorState& state, int code, ObjectMark mark, Redraw redraw) {
    MessageBuffer& buffer = state.buffer;
    const int caretBefore = buffer.caret;
    const int lengthBefore = buffer.length;
    const int k = state.settings.mapKey(static_cast<std::uint8_t>(code)) & 0xFF;
    if (k == kKeyEscape) return closePopupPalettes(state);
    const bool command = k == kKeySelectAll || k == kKeyCopy || k == kKeyBackspace ||
                         k == kKeyPaste || k == kKeyCut || k == kKeyRedo || k == kKeyUndo;
    if (!command && isIgnoredControl(k)) return;

    const KeyEffect effect = runKey(state, k, mark);
    if (redraw == Redraw::Yes) {
        rewrap(state);
        if (effect == KeyEffect::Typed && buffer.caret == buffer.length)
            invalidateCaretLine(state);
        else if (effect == KeyEffect::Typed)
            invalidateSurface(state);
    }
    // An animation's page has no mode of its own.
    state.palette.modeListEnabled = buffer.charAt(buffer.caret - 1) != kAnimationPlaceholder &&
                                    buffer.charAt(buffer.caret) != kAnimationPlaceholder;

    if (buffer.caret != caretBefore)
        followCaret(state, effect, redraw);
    else if (effect == KeyEffect::DeletedForward && buffer.length != lengthBefore &&
             redraw == Redraw::Yes)
        paintNow(state);
    if (redraw == Redraw::Yes) keepCaretVisible(state);
    state.ui().paletteStateChanged();
}

}  // namespace signcast
