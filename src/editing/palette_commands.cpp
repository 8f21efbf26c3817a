/*
 * Turns a control number into an editing, message or send command. runCommand offers the number to
 * the button ranges, the message bar and the lists in turn, and what none of them takes goes to
 * the edit commands; at the end the windows are told to read the palette state again. Colour and
 * font buttons store the choice in the current attributes first and then apply it to the text.
 * What the windows must do themselves, such as opening a dialog, travels back in CommandEffects.
 * Playing runs the same send operations as sending, but captures their bytes.
 */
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

// The 25 colours and 4 effects take indices 0 to 28, the range that runRangeButton and
// controlEnabled accept as RgbColour0 to RgbColour28. A button added here needs both of those
// ranges widened.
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

// Both ends count, and the test holds for a whole group only if its control numbers follow one
// another without gaps.
bool within(int number, Control first, Control last) {
    return number >= static_cast<int>(first) && number <= static_cast<int>(last);
}

// Index 0..14 of a font button: the one-row palette's five, then the two-row palette's ten.
int fontButtonIndex(int number) {
    // Each row has the same five aspects, so k % 5 is the aspect and k / 5 the row: the eighth
    // button of the two-row palette gives 5 + 7 = 12, the fancy row with aspect 2.
    if (within(number, Control::OneRowNormal, Control::OneRowShadow))
        return number - static_cast<int>(Control::OneRowNormal);
    if (within(number, Control::StandardNormal, Control::FancyShadow))
        return 5 + number - static_cast<int>(Control::StandardNormal);
    // Callers test for k >= 0, so the value for other controls has to stay negative.
    return -1;
}

// The aspect of font button k lacks in the profile.
bool aspectOffered(const Settings& settings, int aspect) {
    // The result is true when the profile offers the aspect. controlEnabled passes k % 5, which
    // leaves the default branch to the shadow aspect.
    const AspectFlags& a = settings.aspectKeys;
    switch (aspect) {
        case kNormal:
            return a.normal;
        case kWide:
            return a.wide;
        case kDoubleWide:
            return a.doubleWide;
        // The combined aspect has no flag of its own and needs both of its parts.
        case kWideDoubleWide:
            return a.wide && a.doubleWide;
        default:
            return a.shadow;
    }
}

enum class Popup { Colour, Font, Animation };

// All three flags come from the same comparison, so opening one palette closes the other two.
// Opening one that already shows leaves it open.
void showPopup(PaletteState& palette, Popup which) {
    palette.colourPaletteShown = which == Popup::Colour;
    palette.fontPaletteShown = which == Popup::Font;
    palette.animationPaletteShown = which == Popup::Animation;
}

// First, previous, next and last: the message being edited is saved first and stays when it
// cannot be.
void navigate(EditorContext& context, Control which) {
    MessageBuffer& buffer = context.buffer;
    // The load below replaces the text in the buffer, so both steps that can fail come before it.
    if (leaveHeaderMode(context) == Switch::Failed) return;
    if (context.files.saveMessage(buffer, buffer.currentMessage) == SaveStatus::Failed) return;
    int number = buffer.currentMessage;
    // Previous stops at 0 and Next at kMaxMessageNumber, so at either end the same message is
    // loaded again. For Last, a negative number from lastMessageNumber becomes message 0.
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
            number = std::max(context.files.lastMessageNumber(), 0);
            break;
    }
    loadEdited(context, number);
    // The undo steps belong to the text just replaced, so the history starts afresh once the new
    // message is in the buffer.
    startNewHistory(context);
    refreshAfterLoad(context, Refresh::Full);
    // A message past the last one exists from now on, as an empty message file.
    if (which == Control::NextMessage) {
        // refreshAfterLoad noted the message set before this file was written, so it is noted once
        // more after the save. For a message that existed already, the save writes back what was
        // loaded.
        context.files.saveMessage(buffer, number);
        noteMessageSet(context);
    }
}

void newMessage(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    if (leaveHeaderMode(context) == Switch::Failed) return;
    // With the highest number in use the set cannot grow, so nothing is inserted and the history
    // stays.
    if (context.files.lastMessageNumber() >= kMaxMessageNumber) return;
    if (!context.files.insertMessage(buffer, buffer.currentMessage)) return;
    startNewHistory(context);
    // refreshAfterLoad fills the size list only when the buffer has text, so an empty message
    // needs it set here.
    context.palette.fontSizeValue = buffer.current.fontSize;
    recomputeLayout(context);
    refreshAfterLoad(context, Refresh::Full);
}

// The buffer may have been reloaded for sending: its lines and the caret are made good again.
void afterSend(EditorContext& context) {
    MessageBuffer& buffer = context.buffer;
    // The caret may lie past the end of a shorter text: caret 40 with length 12 becomes 12. The
    // selection then closes on it, so neither of its ends points outside the text.
    buffer.caret = std::clamp(buffer.caret, 0, buffer.length);
    buffer.selAnchor = buffer.selEnd = buffer.caret;
    rewrap(context);
    invalidateSurface(context);
}

// Send All reloads what was edited.
void afterSendAll(EditorContext& context) {
    // The full refresh puts caret and selection at 0, which is why buildPlayed keeps the caret's
    // place across this call.
    loadEdited(context, context.buffer.currentMessage);
    refreshAfterLoad(context, Refresh::Full);
}

// A send that reached the link is what the status line tells of the sign.
void recordSend(EditorContext& context, const SendResult& result) {
    // A send with scope Nothing leaves the earlier result in place. Past this point context.clock
    // must be set.
    if (result.scope == SendScope::Nothing) return;
    context.lastSend = {result.scope, result.outcome, context.clock->now()};
    context.ui().statusChanged();
}

// context.send must not be null here; runMessageCommand checks it. The result is recorded before
// the reload, so the time noted does not include it.
void sendAll(EditorContext& context) {
    recordSend(context, context.send->sendAll());
    afterSendAll(context);
}

// Builds what Preview (Control::Play) or Send All would send, by the same send operations with
// `filter` choosing what is due, and leaves the editor as that send would.
void buildPlayed(EditorContext& context, Control which, RunFilter* filter) {
    // The local clock stands in when the context has none. It lives until this function returns,
    // so the reference stays valid for the whole capture.
    SystemClock systemClock;
    const Clock& clock = context.clock ? *context.clock : systemClock;
    CapturedSend built =
        captureSend(context.settings, context.buffer, context.files, context.ui(), clock,
                    [which, filter](SendOperations& operations) {
                        // The filter has to be in place before the operation starts, since the
                        // messages are chosen while it runs.
                        operations.setRunFilter(filter);
                        return which == Control::Play ? operations.preview() : operations.sendAll();
                    });
    context.played = std::move(built.bytes);
    if (which == Control::Play) {
        context.playedMessages = {context.buffer.currentMessage};
    } else {
        // Nothing was sent: the caret stays where it was in the message reloaded.
        const int caret = context.buffer.caret;
        // playedOn lists the messages that are on, and playedMessages those of them that the
        // filter lets run, in the same order: 0, 2 and 5 with a filter that refuses 2 give 0 and
        // 5. Without a filter the two lists are equal.
        context.playedOn = messagesOn(context.buffer, context.files);
        context.playedMessages.clear();
        std::copy_if(context.playedOn.begin(), context.playedOn.end(),
                     std::back_inserter(context.playedMessages),
                     [filter](int m) { return !filter || filter->runs(m); });
        afterSendAll(context);
        // afterSendAll has moved the caret to 0 and taken the attributes of the first character,
        // so both are set again from the saved place. The clamp covers a reloaded text that is
        // shorter.
        context.buffer.caret = std::clamp(caret, 0, context.buffer.length);
        if (context.buffer.length > 0) refreshFromCaret(context);
    }
    // After Play All this also brings the selection, left at 0 by the reload, to the restored
    // caret.
    afterSend(context);
}

void headerButton(EditorContext& context) {
    if (!context.settings.headerAllowed()) return;
    if (!context.buffer.headerMode) {
        enterHeaderMode(context);
        return;
    }
    // The full refresh resets caret and scroll position, so it runs only when the switch was made;
    // any other result leaves the view as it is.
    if (leaveHeaderMode(context) == Switch::Done) refreshAfterLoad(context, Refresh::Full);
}

// The row picks the slot and the column the aspect, while the size stays: with size 3, k = 6 gives
// slot 3 and aspect 1, and k = 11 gives fancy slot 6 and aspect 1. The one-row buttons, k below 5,
// change only the aspect.
void fontButton(EditorContext& context, int k) {
    CurrentAttributes& c = context.buffer.current;
    context.palette.fontPaletteShown = false;
    if (k >= 5 && k <= 9)
        c.fontSlot = c.fontSize;
    else if (k >= 10)
        c.fontSlot = fancySlotOfSize(c.fontSize);
    c.aspect = k % 5;
    applyFontAndAspect(context, characterRange(context));
}

}  // namespace

// Indices outside the table give 0, so nothing is read beyond it. Button 0, red, gives 0x0000FF,
// since stored colours have red in the low byte.
std::uint32_t rgbButtonColour(int i) {
    return i >= 0 && i < kRgbColourButtons ? kRgbButtons[static_cast<std::size_t>(i)] : 0;
}

namespace {

// The buttons that come in ranges: the colours, the fonts and the animation palette's entries.
// False when `number` is none of them.
bool runRangeButton(EditorContext& context, int number) {
    MessageBuffer& buffer = context.buffer;
    PaletteState& palette = context.palette;
    const bool rgb = context.settings.isRgb();
    // A colour button of the kind the profile lacks matches neither colour test, falls through the
    // other groups and changes nothing.
    if (!rgb && within(number, Control::Colour0, Control::Colour11)) {
        palette.colourPaletteShown = false;
        // The choice becomes the current colour first, so it holds for text typed next as well as
        // for what applyColour changes.
        buffer.current.colour = number - static_cast<int>(Control::Colour0);
        applyColour(context);
    } else if (rgb && within(number, Control::RgbColour0, Control::RgbColour28)) {
        palette.colourPaletteShown = false;
        buffer.current.rgb = rgbButtonColour(number - static_cast<int>(Control::RgbColour0));
        applyColour(context);
    } else if (const int k = fontButtonIndex(number); k >= 0) {
        fontButton(context, k);
    } else if (const int entry = animationEntryOfControl(number); entry >= 0) {
        palette.animationPaletteShown = false;
        // Time and date sit in the animation palette but have insert functions of their own, so
        // they are sorted out before the entry is taken as an animation's.
        if (entry == kTimeEntry)
            insertTime(context);
        else if (entry == kDateEntry)
            insertDate(context);
        else
            insertAnimation(context, entry);
    } else {
        // False sends runCommand on to the next group, while true ends its search.
        return false;
    }
    return true;
}

// The message bar: On/Off, moving between messages, a new one, Preview and Send All; each gives
// the keyboard back to the main window. False when `control` is none of them.
bool runMessageCommand(EditorContext& context, Control control) {
    switch (control) {
        case Control::MessageOnOff:
            toggleMessageOff(context);
            return true;
        case Control::FirstMessage:
        case Control::PreviousMessage:
        case Control::NextMessage:
        case Control::LastMessage:
            navigate(context, control);
            return true;
        case Control::NewMessage:
            newMessage(context);
            return true;
        // Without a sender nothing is sent, yet the result is true, so the keyboard still goes
        // back to the main window.
        case Control::Preview:
            if (context.send) {
                recordSend(context, context.send->preview());
                afterSend(context);
            }
            return true;
        case Control::SendAll:
            if (context.send) sendAll(context);
            return true;
        default:
            return false;
    }
}

// The lists: a choice that changed something closes the font palette and gives the keyboard back
// to the main window. False when `control` is none of them.
bool runListChoice(EditorContext& context, Control control, CommandEffects& effects) {
    MessageBuffer& buffer = context.buffer;
    PaletteState& palette = context.palette;
    // The parameter value refers to the setting that choose changes, so comparing it with the copy
    // taken before shows whether the choice had an effect. Zoom, speed and mode close the font
    // palette in either case; only the focus depends on the comparison.
    auto closeAfterChoice = [&](const int& value, auto choose) {
        const int before = value;
        choose();
        palette.fontPaletteShown = false;
        effects.focusToMainWindow = value != before;
    };
    switch (control) {
        case Control::ZoomList:
            closeAfterChoice(context.render.zoom.level,
                             [&] { setZoom(context, palette.zoomIndex); });
            return true;
        case Control::SpeedList:
            closeAfterChoice(buffer.current.speed,
                             [&] { chooseSpeed(context, palette.speedValue); });
            return true;
        case Control::ModeList:
            closeAfterChoice(buffer.current.mode, [&] { chooseMode(context, palette.modeValue); });
            return true;
        case Control::FontSizeList: {
            // For the size, both the palette and the focus wait for a change: choosing the size
            // already in force leaves the font palette open.
            const int before = buffer.current.fontSize;
            chooseFontSize(context, palette.fontSizeValue);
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
void runEditCommand(EditorContext& context, Control control, CommandEffects& effects) {
    PaletteState& palette = context.palette;
    switch (control) {
        case Control::Cut:
            cutSelection(context);
            break;
        case Control::Copy:
            copySelection(context);
            effects.focusToMainWindow = true;
            break;
        case Control::Paste:
            paste(context);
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
        // Justification 1 is left and 0 is centred; refreshFromCaret compares with the same 1.
        case Control::AlignLeft:
        case Control::AlignCentre:
            setJustification(context, control == Control::AlignLeft ? 1 : 0);
            effects.focusToMainWindow = true;
            break;
        case Control::Flash:
            toggleFlash(context);
            effects.focusToMainWindow = true;
            break;
        case Control::Header:
            headerButton(context);
            effects.focusToMainWindow = true;
            break;
        case Control::Help:
            effects.openHelp = true;
            break;
        case Control::Play:
        case Control::PlayAll:
            buildPlayed(context, control, context.runFilter);
            effects.openPlayWindow = true;
            break;
        case Control::Runs:
            effects.openRunsDialog = true;
            break;
        // Numbers that no group knows end here, as do AlignRight and Rainbow, and change nothing.
        default:
            break;
    }
}

}  // namespace

// buildPlayed takes any control other than Play as Send All, so PlayAll selects that path.
void buildPlayAll(EditorContext& context, RunFilter* filter) {
    buildPlayed(context, Control::PlayAll, filter);
}

void sendAllOnSchedule(EditorContext& context) {
    if (!context.send) return;
    SendResult result = context.send->sendAll();
    // No one is there to read a box: a send that never reached the link is a failure on the
    // status line too.
    result.scope = SendScope::AllMessages;
    // recordSend drops results with scope Nothing, so the scope has to be replaced before this
    // call; the outcome goes in as it was returned.
    recordSend(context, result);
    afterSendAll(context);
}

// A number without an enumerator can be cast too, since the switches it reaches have a default
// branch. The message bar gets its focus flag here, while the other groups set their own effects.
CommandEffects runCommand(EditorContext& context, int number) {
    CommandEffects effects;
    const auto control = static_cast<Control>(number);
    if (!runRangeButton(context, number)) {
        if (runMessageCommand(context, control))
            effects.focusToMainWindow = true;
        else if (!runListChoice(context, control, effects))
            runEditCommand(context, control, effects);
    }
    // This comes after the handlers so that the windows read the finished state, and it happens
    // even when the number matched nothing.
    context.ui().paletteStateChanged();
    return effects;
}

bool controlEnabled(const EditorContext& context, int number) {
    const Settings& settings = context.settings;
    const PaletteState& palette = context.palette;
    // The profile type is tested first; then the distance from Colour0, 0 to 11, is the index into
    // the offered colours.
    if (within(number, Control::Colour0, Control::Colour11))
        return !settings.isRgb() && settings.colourOffered[static_cast<std::size_t>(
                                        number - static_cast<int>(Control::Colour0))];
    // RgbColour29 to RgbColour31 have no entry in the button table. They are caught here and stay
    // disabled, where the default branch would count them as enabled.
    if (within(number, Control::RgbColour0, Control::RgbColour31))
        return settings.isRgb() && within(number, Control::RgbColour0, Control::RgbColour28);
    // Only the column matters, so the standard and fancy buttons of one aspect are enabled
    // together.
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
        // Controls without a condition are enabled, and so is a number that belongs to no control.
        default:
            return true;
    }
}

}  // namespace signcast
