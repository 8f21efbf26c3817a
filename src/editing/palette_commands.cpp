#include "editing/palette_commands.h"

#include <algorithm>
#include <array>

#include "editing/attribute_commands.h"
#include "editing/control_numbers.h"
#include "editing/palette_state.h"
#include "editing/text_editing.h"
#include "protocol/captured_send.h"
#include "protocol/send_operations.h"
#include "store/colours.h"

namespace signcast {
namespace {

constexpr int kRgbColourButtons = 29;

// The RGB palette's buttons in order: 25 colours, then the four effects.
constexpr std::array<std::uint32_t, kRgbColourButtons> kRgbButtons{
    storedFromRgb(0xFF0000), storedFromRgb(0x400000), storedFromRgb(0x00FF00),
    storedFromRgb(0x004000), storedFromRgb(0xFFFF00), storedFromRgb(0x404000),
    storedFromRgb(0xF04000), storedFromRgb(0x40FF00), storedFromRgb(0x0000FF),
    storedFromRgb(0x000040), storedFromRgb(0x00FFFF), storedFromRgb(0x00FF40),
    storedFromRgb(0x0040FF), storedFromRgb(0x004040), storedFromRgb(0xFF0040),
    storedFromRgb(0x8000FF), storedFromRgb(0x400040), storedFromRgb(0x400080),
    storedFromRgb(0xFF40FF), storedFromRgb(0xFFFF40), storedFromRgb(0xFFFFFF),
    storedFromRgb(0x40FFFF), storedFromRgb(0x40FF40), storedFromRgb(0x404040),
    storedFromRgb(0xFF4040), kFirstEffectValue,       kFirstEffectValue + 1,
    kFirstEffectValue + 2,   kFirstEffectValue + 3};

bool within(int number, Control first, Control last) {
    return number >= static_cast<int>(first) && number <= static_cast<int>(last);
}

// Index 0..14 of a font button: the one-row palette's five, then the two-row palette's ten.
int fontButtonIndex(int number) {
    if (within(number, Control::OneRowNormal, Control::OneRowShadow))
        return number - static_cast<int>(Control::OneRowNormal);
    if (within(number, Control::StandardNormal, Control::FancyShadow))
        return 5 + number - static_cast<int>(Control::StandardNormal);
    return -1;
}

// The aspect of font button k lacks in the profile.
bool aspectOffered(const Settings& settings, int aspect) {
    const AspectFlags& a = settings.aspectKeys;
    switch (aspect) {
        case kNormal:
            return a.normal;
        case kWide:
            return a.wide;
        case kDoubleWide:
            return a.doubleWide;
        case kWideDoubleWide:
            return a.wide && a.doubleWide;
        default:
            return a.shadow;
    }
}

enum class Popup { Colour, Font, Animation };

void showPopup(PaletteState& palette, Popup which) {
    palette.colourPaletteShown = which == Popup::Colour;
    palette.fontPaletteShown = which == Popup::Font;
    palette.animationPaletteShown = which == Popup::Animation;
}

// First, previous, next and last: the message being edited is saved first and stays when it
// cannot be.
void navigate(EditorState& state, Control which) {
    MessageBuffer& buffer = state.buffer;
    if (leaveHeaderMode(state) == Switch::Failed) return;
    if (state.files.saveMessage(buffer, buffer.currentMessage) == SaveStatus::Failed) return;
    int number = buffer.currentMessage;
    switch (which) {
        case Control::FirstMessage:
            number = 0;
            break;
        case Control::PreviousMessage:
            number = std::max(number - 1, 0);
            break;
        case Control::NextMessage:
            number = std::min(number + 1, kMaxMessageNumber);
            break;
        default:
            number = std::max(state.files.lastMessageNumber(), 0);
            break;
    }
    loadEdited(state, number);
    startNewHistory(state);
    refreshAfterLoad(state, Refresh::Full);
    // A message past the last one exists from now on, as an empty message file.
    if (which == Control::NextMessage) {
        state.files.saveMessage(buffer, number);
        noteMessageSet(state);
    }
}

void newMessage(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    if (leaveHeaderMode(state) == Switch::Failed) return;
    if (state.files.lastMessageNumber() >= kMaxMessageNumber) return;
    if (!state.files.insertMessage(buffer, buffer.currentMessage)) return;
    startNewHistory(state);
    state.palette.fontSizeValue = buffer.current.fontSize;
    recomputeLayout(state);
    refreshAfterLoad(state, Refresh::Full);
}

// The buffer may have been reloaded for sending: its lines and the caret are made good again.
void afterSend(EditorState& state) {
    MessageBuffer& buffer = state.buffer;
    buffer.caret = std::clamp(buffer.caret, 0, buffer.length);
    buffer.selAnchor = buffer.selEnd = buffer.caret;
    rewrap(state);
    invalidateSurface(state);
}

// Send All reloads what was edited.
void afterSendAll(EditorState& state) {
    loadEdited(state, state.buffer.currentMessage);
    refreshAfterLoad(state, Refresh::Full);
}

// A send that reached the link is what the status line tells of the sign.
void recordSend(EditorState& state, const SendResult& result) {
    if (result.scope == SendScope::Nothing) return;
    state.lastSend = {result.scope, result.outcome, state.clock->now()};
    state.ui().statusChanged();
}

void sendAll(EditorState& state) {
    recordSend(state, state.send->sendAll());
    afterSendAll(state);
}

// Builds what Preview (Control::Play) or Send All would send, by the same send operations with
// `filter` choosing what is due, and leaves the editor as that send would.
void buildPlayed(EditorState& state, Control which, RunFilter* filter) {
    SystemClock systemClock;
    const Clock& clock = state.clock ? *state.clock : systemClock;
    CapturedSend built =
        captureSend(state.settings, state.buffer, state.files, state.ui(), clock,
                    [which, filter](SendOperations& operations) {
                        operations.setRunFilter(filter);
                        return which == Control::Play ? operations.preview() : operations.sendAll();
                    });
    state.played = std::move(built.bytes);
    if (which == Control::Play) {
        state.playedMessages = {state.buffer.currentMessage};
    } else {
        // Nothing was sent: the caret stays where it was in the message reloaded.
        const int caret = state.buffer.caret;
        state.playedOn = messagesOn(state.buffer, state.files);
        state.playedMessages.clear();
        std::copy_if(state.playedOn.begin(), state.playedOn.end(),
                     std::back_inserter(state.playedMessages),
                     [filter](int m) { return !filter || filter->runs(m); });
        afterSendAll(state);
        state.buffer.caret = std::clamp(caret, 0, state.buffer.length);
        if (state.buffer.length > 0) refreshFromCaret(state);
    }
    afterSend(state);
}

void headerButton(EditorState& state) {
    if (!state.settings.headerAllowed()) return;
    if (!state.buffer.headerMode) {
        enterHeaderMode(state);
        return;
    }
    if (leaveHeaderMode(state) == Switch::Done) refreshAfterLoad(state, Refresh::Full);
}

void fontButton(EditorState& state, int k) {
    CurrentAttributes& c = state.buffer.current;
    state.palette.fontPaletteShown = false;
    if (k >= 5 && k <= 9)
        c.fontSlot = c.fontSize;
    else if (k >= 10)
        c.fontSlot = fancySlotOfSize(c.fontSize);
    c.aspect = k % 5;
    applyFontAndAspect(state, characterRange(state));
}

}  // namespace

std::uint32_t rgbButtonColour(int i) {
    return i >= 0 && i < kRgbColourButtons ? kRgbButtons[static_cast<std::size_t>(i)] : 0;
}

namespace {

// The buttons that come in ranges: the colours, the fonts and the animation palette's entries.
// False when `number` is none of them.
bool runRangeButton(EditorState& state, int number) {
    MessageBuffer& buffer = state.buffer;
    PaletteState& palette = state.palette;
    const bool rgb = state.settings.isRgb();
    if (!rgb && within(number, Control::Colour0, Control::Colour11)) {
        palette.colourPaletteShown = false;
        buffer.current.colour = number - static_cast<int>(Control::Colour0);
        applyColour(state);
    } else if (rgb && within(number, Control::RgbColour0, Control::RgbColour28)) {
        palette.colourPaletteShown = false;
        buffer.current.rgb = rgbButtonColour(number - static_cast<int>(Control::RgbColour0));
        applyColour(state);
    } else if (const int k = fontButtonIndex(number); k >= 0) {
        fontButton(state, k);
    } else if (const int entry = animationEntryOfControl(number); entry >= 0) {
        palette.animationPaletteShown = false;
        if (entry == kTimeEntry)
            insertTime(state);
        else if (entry == kDateEntry)
            insertDate(state);
        else
            insertAnimation(state, entry);
    } else {
        return false;
    }
    return true;
}

// The message bar: On/Off, moving between messages, a new one, Preview and Send All; each gives
// the keyboard back to the main window. False when `control` is none of them.
bool runMessageCommand(EditorState& state, Control control) {
    switch (control) {
        case Control::MessageOnOff:
            toggleMessageOff(state);
            return true;
        case Control::FirstMessage:
        case Control::PreviousMessage:
        case Control::NextMessage:
        case Control::LastMessage:
            navigate(state, control);
            return true;
        case Control::NewMessage:
            newMessage(state);
            return true;
        case Control::Preview:
            if (state.send) {
                recordSend(state, state.send->preview());
                afterSend(state);
            }
            return true;
        case Control::SendAll:
            if (state.send) sendAll(state);
            return true;
        default:
            return false;
    }
}

// The lists: a choice that changed something closes the font palette and gives the keyboard back
// to the main window. False when `control` is none of them.
bool runListChoice(EditorState& state, Control control, CommandEffects& effects) {
    MessageBuffer& buffer = state.buffer;
    PaletteState& palette = state.palette;
    auto closeAfterChoice = [&](const int& value, auto choose) {
        const int before = value;
        choose();
        palette.fontPaletteShown = false;
        effects.focusToMainWindow = value != before;
    };
    switch (control) {
        case Control::ZoomList:
            closeAfterChoice(state.render.zoom.level, [&] { setZoom(state, palette.zoomIndex); });
            return true;
        case Control::SpeedList:
            closeAfterChoice(buffer.current.speed, [&] { chooseSpeed(state, palette.speedValue); });
            return true;
        case Control::ModeList:
            closeAfterChoice(buffer.current.mode, [&] { chooseMode(state, palette.modeValue); });
            return true;
        case Control::FontSizeList: {
            const int before = buffer.current.fontSize;
            chooseFontSize(state, palette.fontSizeValue);
            if (buffer.current.fontSize != before) {
                palette.fontPaletteShown = false;
                effects.focusToMainWindow = true;
            }
            return true;
        }
        default:
            return false;
    }
}

// The clipboard, the pop-up palettes, alignment, flash, header, help, Play and Runs.
void runEditCommand(EditorState& state, Control control, CommandEffects& effects) {
    PaletteState& palette = state.palette;
    switch (control) {
        case Control::Cut:
            cutSelection(state);
            break;
        case Control::Copy:
            copySelection(state);
            effects.focusToMainWindow = true;
            break;
        case Control::Paste:
            paste(state);
            break;
        case Control::OpenAnimationPalette:
            showPopup(palette, Popup::Animation);
            break;
        case Control::OpenColourPalette:
            showPopup(palette, Popup::Colour);
            break;
        case Control::OpenFontPalette:
            showPopup(palette, Popup::Font);
            break;
        case Control::AlignLeft:
        case Control::AlignCentre:
            setJustification(state, control == Control::AlignLeft ? 1 : 0);
            effects.focusToMainWindow = true;
            break;
        case Control::Flash:
            toggleFlash(state);
            effects.focusToMainWindow = true;
            break;
        case Control::Header:
            headerButton(state);
            effects.focusToMainWindow = true;
            break;
        case Control::Help:
            effects.openHelp = true;
            break;
        case Control::Play:
        case Control::PlayAll:
            buildPlayed(state, control, state.runFilter);
            effects.openPlayWindow = true;
            break;
        case Control::Runs:
            effects.openRunsDialog = true;
            break;
        default:
            break;
    }
}

}  // namespace

void buildPlayAll(EditorState& state, RunFilter* filter) {
    buildPlayed(state, Control::PlayAll, filter);
}

void sendAllOnSchedule(EditorState& state) {
    if (!state.send) return;
    SendResult result = state.send->sendAll();
    // No one is there to read a box: a send that never reached the link is a failure on the
    // status line too.
    result.scope = SendScope::AllMessages;
    recordSend(state, result);
    afterSendAll(state);
}

CommandEffects runCommand(EditorState& state, int number) {
    CommandEffects effects;
    const auto control = static_cast<Control>(number);
    if (!runRangeButton(state, number)) {
        if (runMessageCommand(state, control))
            effects.focusToMainWindow = true;
        else if (!runListChoice(state, control, effects))
            runEditCommand(state, control, effects);
    }
    state.ui().paletteStateChanged();
    return effects;
}

bool controlEnabled(const EditorState& state, int number) {
    const Settings& settings = state.settings;
    const PaletteState& palette = state.palette;
    if (within(number, Control::Colour0, Control::Colour11))
        return !settings.isRgb() && settings.colourOffered[static_cast<std::size_t>(
                                        number - static_cast<int>(Control::Colour0))];
    if (within(number, Control::RgbColour0, Control::RgbColour31))
        return settings.isRgb() && within(number, Control::RgbColour0, Control::RgbColour28);
    if (const int k = fontButtonIndex(number); k >= 0) return aspectOffered(settings, k % 5);
    switch (static_cast<Control>(number)) {
        case Control::OpenFontPalette:
            return !settings.eightLineProtocol();
        case Control::AlignLeft:
            return settings.justifyLeft;
        case Control::Flash:
            return settings.flashOffered();
        case Control::AlignRight:
        case Control::Rainbow:
            return false;
        case Control::ModeList:
            return palette.modeListEnabled;
        case Control::MessageOnOff:
            return palette.onOffEnabled;
        case Control::Header:
            return palette.headerButtonEnabled;
        default:
            return true;
    }
}

}  // namespace signcast
