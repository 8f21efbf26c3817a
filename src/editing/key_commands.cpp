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

void closePopupPalettes(EditorContext& context) {
    PaletteState& palette = context.palette;
    if (!palette.colourPaletteShown && !palette.fontPaletteShown && !palette.animationPaletteShown)
        return;
    palette.colourPaletteShown = palette.fontPaletteShown = palette.animationPaletteShown = false;
    context.ui().paletteStateChanged();
}

bool typeCode(EditorContext& context, int k, ObjectMark mark);

// The code page's þ is the buffer's animation placeholder: typed, it is spelt as text from
// elsewhere is spelt for the sign, and the user is told.
bool typeSpelt(EditorContext& context, int k) {
    std::string typed;
    appendUtf8(typed, static_cast<std::uint8_t>(k));
    const CodePageText spelt = toCodePage(typed, Strictness::Transliterate);
    if (!spelt.ok()) return false;
    bool any = false;
    {
        UndoGroup group(context);
        for (char c : spelt.text)
            any = typeCode(context, static_cast<std::uint8_t>(c), ObjectMark::None) || any;
    }
    if (any) context.reports.typedReplaced(substitutionList(spelt.substitutions));
    return any;
}

// Types code k; after Enter on a Rotate page a space follows, so the page's lines run on. The
// breaks that give an animation its page are no lines of text: the sign never gets them, nor
// would it get a space marked as theirs.
bool typeCode(EditorContext& context, int k, ObjectMark mark) {
    MessageBuffer& buffer = context.buffer;
    if (k == kAnimationPlaceholder && mark != ObjectMark::Animation) return typeSpelt(context, k);
    if (buffer.length >= kMaxTypedLength) return false;
    if (insertCharacter(context, k, mark) == Edit::Refused) return false;
    if (k == kHardBreak && mark == ObjectMark::None && buffer.length < kMaxTypedLength &&
        buffer.charAt(buffer.caret - 1) != ' ' && isRotate(buffer.current.mode))
        insertCharacter(context, ' ', mark);
    return true;
}

}  // namespace

// Scrolls up a line at a time while the caret is above the view, down four at a time while it
// is below.
void keepCaretVisible(EditorContext& context) {
    // The painters place the caret.
    paintNow(context);
    EditSurface& surface = context.surface;
    const int band = scaled(context.render.layout.lineBandHeight, context.render.zoom.scale);
    bool scrolled = false;
    while (surface.scrollPosition > 0 &&
           surface.caretY - scrollOffset(context.render, surface) < 0) {
        scrollBy(surface, -1);
        scrolled = true;
    }
    while (surface.scrollPosition < surface.lineCount - 1 &&
           surface.caretY - scrollOffset(context.render, surface) + band > surface.height) {
        scrollBy(surface, std::min(4, surface.lineCount - 1 - surface.scrollPosition));
        scrolled = true;
    }
    if (!scrolled) return;
    invalidateSurface(context);
    paintNow(context);
}

namespace {

enum class KeyEffect { None, Typed, DeletedForward, SelectedAll };

// The command or character of mapped key k.
KeyEffect runKey(EditorContext& context, int k, ObjectMark mark) {
    switch (k) {
        case kKeySelectAll: {
            // The whole text, the caret at its end, as every editor selects all.
            MessageBuffer& buffer = context.buffer;
            buffer.selAnchor = 0;
            buffer.selEnd = buffer.caret = buffer.length;
            invalidateSurface(context);
            return KeyEffect::SelectedAll;
        }
        case kKeyCopy:
            copySelection(context);
            break;
        case kKeyBackspace:
            backspace(context);
            break;
        case kKeyPaste:
            paste(context);
            break;
        case kKeyCut:
            cutSelection(context);
            break;
        case kKeyUndo:
            undo(context, context.keys.shift ? UndoDirection::Forward : UndoDirection::Back);
            break;
        case kKeyRedo:
            undo(context, UndoDirection::Forward);
            break;
        case kKeyPageUp:
        case 170:
            moveCaret(context, CaretMove::PageUp);
            break;  // the Print key
        case kKeyPageDown:
        case 155:
            moveCaret(context, CaretMove::PageDown);
            break;
        case kKeyEnd:
            moveCaret(context, CaretMove::End);
            break;
        case kKeyHome:
            moveCaret(context, CaretMove::Home);
            break;
        case kKeyLeft:
            moveCaret(context, CaretMove::Left);
            break;
        case kKeyUp:
            moveCaret(context, CaretMove::Up);
            break;
        case kKeyRight:
            moveCaret(context, CaretMove::Right);
            break;
        case kKeyDown:
            moveCaret(context, CaretMove::Down);
            break;
        case kKeyDelete:
            deleteForward(context);
            return KeyEffect::DeletedForward;
        default:
            return typeCode(context, k, mark) ? KeyEffect::Typed : KeyEffect::None;
    }
    return KeyEffect::None;
}

// After a key that moved the caret: a selection the key did not make or extend goes, and the mode
// and speed lists show the caret's page.
void followCaret(EditorContext& context, KeyEffect effect, Redraw redraw) {
    MessageBuffer& buffer = context.buffer;
    if (hasSelection(buffer) && !context.keys.shift && effect != KeyEffect::SelectedAll) {
        buffer.selAnchor = buffer.selEnd = buffer.caret;
        if (redraw == Redraw::Yes) invalidateSurface(context);
    }
    buffer.current.mode = modeAt(buffer, buffer.caret);
    buffer.current.speed = speedAt(buffer, buffer.caret);
    context.palette.modeValue = buffer.current.mode;
    context.palette.speedValue = buffer.current.speed;
    statusRefresh(buffer, context.surface, context.lastMessage, context.ui());
    if (redraw == Redraw::Yes) paintNow(context);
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

void dispatchKey(EditorContext& context, int code, ObjectMark mark, Redraw redraw) {
    MessageBuffer& buffer = context.buffer;
    const int caretBefore = buffer.caret;
    const int lengthBefore = buffer.length;
    const int k = context.settings.mapKey(static_cast<std::uint8_t>(code)) & 0xFF;
    if (k == kKeyEscape) return closePopupPalettes(context);
    const bool command = k == kKeySelectAll || k == kKeyCopy || k == kKeyBackspace ||
                         k == kKeyPaste || k == kKeyCut || k == kKeyRedo || k == kKeyUndo;
    if (!command && isIgnoredControl(k)) return;

    const KeyEffect effect = runKey(context, k, mark);
    if (redraw == Redraw::Yes) {
        rewrap(context);
        if (effect == KeyEffect::Typed && buffer.caret == buffer.length)
            invalidateCaretLine(context);
        else if (effect == KeyEffect::Typed)
            invalidateSurface(context);
    }
    // An animation's page has no mode of its own.
    context.palette.modeListEnabled = buffer.charAt(buffer.caret - 1) != kAnimationPlaceholder &&
                                      buffer.charAt(buffer.caret) != kAnimationPlaceholder;

    if (buffer.caret != caretBefore)
        followCaret(context, effect, redraw);
    else if (effect == KeyEffect::DeletedForward && buffer.length != lengthBefore &&
             redraw == Redraw::Yes)
        paintNow(context);
    if (redraw == Redraw::Yes) keepCaretVisible(context);
    context.ui().paletteStateChanged();
}

}  // namespace signcast
