/*
 * Drives one editing session: keys, clicks, commands and sends come in here and are passed to free
 * functions that all work on the same EditorContext. openWorkspace creates that context, and the
 * other methods use it unchecked, so it has to succeed before they are called. Input changes the
 * buffer, the palette state and the stale mark of the surface; surfaceImage then paints and hands
 * out the picture. close saves the edit and writes the window settings.
 */
#include "editing/editor.h"

#include "editing/key_commands.h"
#include "editing/palette_state.h"
#include "editing/text_paste.h"
#include "protocol/send_operations.h"
#include "render/sample_window.h"
#include "store/maintenance_dump.h"

namespace signcast {

Editor::Editor(Ui& ui) : reports_(ui) {}

Editor::~Editor() = default;

// The workspace is opened in a local pointer and handed over only on success, so a fatal failure
// leaves the current context as it was. Success replaces the whole context, and with it the send
// operations, the clock and the run filter stored there; attachSignLink and setRunFilter are then
// needed again.
OpenStatus Editor::openWorkspace(const std::filesystem::path& workspace,
                                 const std::filesystem::path& bitmaps,
                                 const std::filesystem::path& templates) {
    auto opened = std::make_unique<OpenedWorkspace>(workspace, templates, reports_);
    if (opened->open(WithoutSettings::Fatal) != OpenProblem::None) return OpenStatus::Fatal;
    context_ = std::make_unique<EditorContext>(std::move(opened), bitmaps);
    return OpenStatus::Ok;
}

// The buffer is fully reset before message 0, the one users see as number 1, is loaded into it.
// The surface is laid out before the refresh that follows a load.
void Editor::loadFirstMessage() {
    EditorContext& s = *context_;
    s.workspace->fonts();
    clearBuffer(s.buffer, ClearKind::FullReset);
    loadEdited(s, 0);
    layOutSurface(s);
    refreshAfterLoad(s, Refresh::Full);
}

OpenStatus Editor::open(const std::filesystem::path& workspace,
                        const std::filesystem::path& bitmaps,
                        const std::filesystem::path& templates) {
    if (openWorkspace(workspace, bitmaps, templates) == OpenStatus::Fatal) return OpenStatus::Fatal;
    loadFirstMessage();
    return OpenStatus::Ok;
}

// A run filter set earlier is passed on to the new send operations, and setRunFilter passes a
// later one to those that exist, so the two may be called in either order. The clock is kept by
// address and must outlive its use by this context.
void Editor::attachSignLink(SignTransport& link, const Clock& clock) {
    EditorContext& s = *context_;
    s.send = std::make_unique<SendOperations>(
        SendContext{s.settings, s.buffer, s.files, s.reports, s.transport, link, clock});
    s.send->setRunFilter(s.runFilter);
    s.clock = &clock;
}

// Only the pointer is stored: the caller keeps the filter alive until another, or null, takes its
// place.
void Editor::setRunFilter(RunFilter* filter) {
    context_->runFilter = filter;
    if (context_->send) context_->send->setRunFilter(filter);
}

// Shift and Ctrl are only remembered here, until keyUp clears them. Keys from Page Up to Delete
// are typed with kVirtualKeyOffset added, through the same typeKey as characters.
void Editor::keyDown(int virtualKey) {
    EditorContext& s = *context_;
    if (virtualKey == kVirtualShift)
        s.keys.shift = true;
    else if (virtualKey == kVirtualCtrl)
        s.keys.ctrl = true;
    else if (virtualKey >= kVirtualPageUp && virtualKey <= kVirtualDelete)
        typeKey(virtualKey + kVirtualKeyOffset);
    // Runs for every key, after the Shift and Ctrl state is up to date, so the check sees the
    // modifier that was just pressed.
    switch (hiddenKeyPressed(s.keys, virtualKey)) {
        case HiddenKey::MaintenanceDump:
            s.reports.maintenanceValue(maintenanceDump(s.buffer), s.buffer.length);
            break;
        case HiddenKey::Credits:
            s.reports.credits();
            break;
        case HiddenKey::None:
            break;
    }
}

void Editor::keyUp(int virtualKey) {
    if (virtualKey == kVirtualShift)
        context_->keys.shift = false;
    else if (virtualKey == kVirtualCtrl)
        context_->keys.ctrl = false;
}

// Only the low byte is typed: 321 (0x141) becomes 65, the letter A.
void Editor::character(int code) { typeKey(code & 0xFF); }

// The namespace is spelled out because a plain typeKey would find this method instead of the free
// function.
void Editor::typeKey(int code) { signcast::typeKey(*context_, code); }

void Editor::pasteText(std::string_view utf8) {
    signcast::pasteText(*context_, utf8);
    keepCaretVisible(*context_);
}

std::string Editor::clipboardText() const { return signcast::clipboardText(context_->buffer); }

CommandEffects Editor::command(int control) {
    CommandEffects effects = runCommand(*context_, control);
    // An object inserted or text pasted moves the caret, which shows at once as after a key.
    keepCaretVisible(*context_);
    return effects;
}

// A command number carries no value, so the choice goes into the palette state before the command
// runs. A control that is not one of the four lists changes nothing and returns empty effects.
CommandEffects Editor::selectListValue(Control list, int value) {
    PaletteState& palette = context_->palette;
    switch (list) {
        case Control::ZoomList:
            palette.zoomIndex = value;
            break;
        case Control::SpeedList:
            palette.speedValue = value;
            break;
        case Control::ModeList:
            palette.modeValue = value;
            break;
        case Control::FontSizeList:
            palette.fontSizeValue = value;
            break;
        default:
            return {};
    }
    return command(list);
}

ClickResult Editor::pointerPressed(int x, int y, bool mainWindowHasFocus) {
    EditorContext& s = *context_;
    MessageBuffer& buffer = s.buffer;
    const int before = buffer.caret;
    const ClickResult result =
        click(s.render, buffer, s.lineStarts, s.surface, x, y, mainWindowHasFocus, s.lastMessage);
    // A click that placed no caret leaves the lists, the current attributes and the stale mark
    // alone.
    if (result != ClickResult::Placed) return result;
    if (buffer.caret != before) refreshFromCaret(s);
    // The lists show the page under the pointer, and typing goes on with it.
    buffer.current.mode = s.palette.modeValue = modeAt(buffer, buffer.caret);
    buffer.current.speed = s.palette.speedValue = speedAt(buffer, buffer.caret);
    s.surfaceStale = true;
    s.ui().paletteStateChanged();
    return result;
}

void Editor::pointerMoved(int x, int y, unsigned keyState) {
    EditorContext& s = *context_;
    const int before = s.buffer.caret;
    drag(s.render, s.buffer, s.lineStarts, s.surface, x, y, keyState);
    // Dragging touches neither the lists nor the current mode and speed, unlike a press; a move
    // that leaves the caret in place asks for no repaint.
    if (s.buffer.caret != before) s.surfaceStale = true;
}

int Editor::scroll(ScrollCommand command, int thumbPosition) {
    EditorContext& s = *context_;
    const int lines = scrollCommand(s.surface, command, thumbPosition);
    if (lines != 0) invalidateSurface(s);
    return lines;
}

void Editor::resize(int clientWidth, int clientHeight) {
    // The size is stored first because the layout gets nothing but the context to work from.
    context_->client = {clientWidth, clientHeight};
    layOutSurface(*context_);
}

// Paints before returning, so the caller sees the effect of all input so far. The image belongs to
// the context's canvas and is not a copy.
const Image& Editor::surfaceImage() {
    paintNow(*context_);
    return context_->canvas->image();
}

void Editor::paintSample(Canvas& canvas) {
    const EditorContext& s = *context_;
    // The sample window keeps its size: above 100 % its letters would not fit in it.
    const Zoom zoom = s.render.zoom.scale > 1 ? zoomFor(kZoom100) : s.render.zoom;
    // At 600 % the sample is drawn at 100 %; at 50 % it stays at 50 %.
    signcast::paintSample(canvas, s.render.fonts, s.settings, zoom, s.buffer.current);
}

SaveStatus Editor::saveEdited() { return signcast::saveEdited(*context_); }

Closing Editor::close(Rect window, std::optional<int> zoom) {
    EditorContext& s = *context_;
    // The edit would be lost with the window.
    if (saveEdited() == SaveStatus::Failed && !s.reports.closeWithoutSaving())
        return Closing::StayOpen;
    Settings& settings = s.settings;
    settings.windowX = window.left;
    settings.windowY = window.top;
    settings.windowDX = window.width();
    settings.windowDY = window.height();
    // Without a zoom the settings keep the one they hold, which setZoom updates at each change of
    // level.
    if (zoom) settings.zoom = *zoom;
    // A settings file that cannot be written is reported but does not keep the window open, and
    // the colours are still tried after it.
    if (std::error_code why = writeWindowSettings(s.folder, settings))
        s.reports.settingsNotSaved(editorIniPath(s.folder), why);
    // Custom colours go to the display profile, not to Editor.ini, and only RGB profiles have them
    // written.
    if (settings.isRgb()) {
        if (std::error_code why = writeCustomColours(settings))
            s.reports.settingsNotSaved(settings.profilePath, why);
    }
    return Closing::Close;
}

// References into the context that the accessors from here on return last only until openWorkspace
// replaces it.
const PaletteState& Editor::palette() const { return context_->palette; }
bool Editor::controlEnabled(int control) const {
    return signcast::controlEnabled(*context_, control);
}
// Size 0 has the one-row palette; every other size, such as 1 or 8, has two rows.
bool Editor::fontPaletteTwoRows() const { return context_->buffer.current.fontSize != 0; }
const MessageBuffer& Editor::buffer() const { return context_->buffer; }
const std::vector<std::uint8_t>& Editor::playedTransmission() const { return context_->played; }
const std::vector<int>& Editor::playedMessages() const { return context_->playedMessages; }
const std::vector<int>& Editor::playedMessagesOn() const { return context_->playedOn; }
// The filter is passed for this one build; the one stored by setRunFilter is not replaced here.
void Editor::buildPlayAll(RunFilter& filter) { signcast::buildPlayAll(*context_, &filter); }
void Editor::sendAllOnSchedule() { signcast::sendAllOnSchedule(*context_); }
const Fonts& Editor::fonts() const { return context_->render.fonts; }
const BitmapLibrary& Editor::bitmaps() const { return context_->bitmaps; }
const EditSurface& Editor::surface() const { return context_->surface; }
int Editor::lastMessageNumber() const { return context_->lastMessage; }

const LastSend& Editor::lastSend() const { return context_->lastSend; }
Settings& Editor::settings() { return context_->settings; }
const Settings& Editor::settings() const { return context_->settings; }
// The same object that attachSignLink hands to the send operations.
TransportObject& Editor::transport() { return context_->transport; }
MessageFiles& Editor::files() { return context_->files; }
Reports& Editor::reports() { return context_->reports; }
const std::filesystem::path& Editor::workspace() const { return context_->folder; }

}  // namespace signcast
