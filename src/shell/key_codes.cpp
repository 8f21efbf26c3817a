/*
 * Reads a Qt key event in two ways: as one virtual key number and as the list of character codes
 * it types. characterCodes calls virtualKey first, so that a key that moves the caret or edits as
 * a command is not typed as well.
 */
#include "shell/key_codes.h"

#include "platform/codepage.h"

namespace signcast {
namespace {

// Gives 0 for other keys, which virtualKey takes as "not a navigation key"; the numbers here start
// at 33.
int navigationKey(int key) {
    switch (key) {
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Select:
            return 41;
        case Qt::Key_Print:
            return 42;
        case Qt::Key_Execute:
            return 43;
        case Qt::Key_SysReq:
            return 44;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

}  // namespace

int virtualKey(const QKeyEvent& event) {
    int key = event.key();
    if (int navigation = navigationKey(key)) return navigation;
    switch (key) {
        case Qt::Key_Shift:
            return kVirtualShift;
        case Qt::Key_Control:
            return kVirtualCtrl;
        case Qt::Key_NumLock:
            return kVirtualNumLock;
        case Qt::Key_F1:
            return kVirtualF1;
        case Qt::Key_F5:
            return kVirtualF5;
        case Qt::Key_F6:
            return kVirtualF6;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        default:
            break;
    }
    // Qt numbers these keys by their capital ASCII codes, so "a" and "A" both give 65.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return kVirtualOther;
}

FixedList<int, 8> characterCodes(const QKeyEvent& event) {
    FixedList<int, 8> codes;
    int key = event.key();
    int vk = virtualKey(event);
    if (vk >= kVirtualPageUp && vk <= kVirtualDelete) return codes;
    // Taken from the key and not from its text: Ctrl+C gives 67 - 65 + 1 = 3. Ctrl with a key
    // other than a letter types nothing, Enter and Backspace included.
    if (event.modifiers().testFlag(Qt::ControlModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) codes.push(key - Qt::Key_A + 1);
        return codes;
    }
    // Settled before the text is read, since the loop below drops codes 13 and 8.
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            codes.push(13);
            return codes;
        case Qt::Key_Backspace:
            codes.push(8);
            return codes;
        default:
            break;
    }
    for (char32_t point : event.text().toUcs4()) {
        // Other control characters are keys the editor has no use for.
        if (point < 0x20 && point != 9 && point != 27) continue;
        // The euro sign, U+20AC, becomes 128; a character outside the code page is skipped and the
        // rest of the text still counts.
        if (std::optional<std::uint8_t> code = cp1252FromUnicode(point)) codes.push(*code);
    }
    return codes;
}

}  // namespace signcast
