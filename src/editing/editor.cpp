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

OpenStatus Editor::openWorkspace(const std::filesystem::path& workspace,
                                 const std::filesystem::path& bitmaps,
                                 const std::filesystem::path& templates) {
    auto opened = std::make_unique<OpenedWorkspace>(workspace, templates, reports_);
    if (opened->open(WithoutSettings::Fatal) != OpenProblem::None) return OpenStatus::Fatal;
    state_ = std::make_unique<EditorState>(std::move(opened), bitmaps);
    return OpenStatus::Ok;
}

void Editor::loadFirstMessage() {
    EditorState& s = *state_;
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

void Editor::attachSignLink(SignTransport& link, const Clock& clock) {
    EditorState& s = *state_;
    s.send = std::make_unique<SendOperations>(
        SendContext{s.settings, s.buffer, s.files, s.reports, s.transport, link, clock});
    s.send->setRunFilter(s.runFilter);
    s.clock = &clock;
}

void Editor::setRunFilter(RunFilter* filter) {
    state_->runFilter = filter;
    if (state_->send) state_->send->setRunFilter(filter);
}

void Editor::keyDown(int virtualKey) {
    EditorState& s = *state_;
    if (virtualKey == kVirtualShift)
        s.keys.shift = true;
    else if (virtualKey == kVirtualCtrl)
        s.keys.ctrl = true;
    else if (virtualKey >= kVirtualPageUp && virtualKey <= kVirtualDelete)
        typeKey(virtualKey + kVirtualKeyOffset);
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
        state_->keys.shift = false;
    else if (virtualKey == kVirtualCtrl)
        state_->keys.ctrl = false;
}

void Editor::character(int code) { typeKey(code & 0xFF); }

void Editor::typeKey(int code) { signcast::typeKey(*state_, code); }

void Editor::pasteText(std::string_view utf8) {
    signcast::pasteText(*state_, utf8);
    keepCaretVisible(*state_);
}

std::string Editor::clipboardText() const { return signcast::clipboardText(state_->buffer); }

CommandEffects Editor::command(int control) {
    CommandEffects effects = runCommand(*state_, control);
    // An object inserted or text pasted moves the caret, which shows at once as after a key.
    keepCaretVisible(*state_);
    return effects;
}

CommandEffects Editor::selectListValue(Control list, int value) {
    PaletteState& palette = state_->palette;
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
    EditorState& s = *state_;
    MessageBuffer& buffer = s.buffer;
    const int before = buffer.caret;
    const ClickResult result =
        click(s.render, buffer, s.lineStarts, s.surface, x, y, mainWindowHasFocus, s.lastMessage);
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
    EditorState& s = *state_;
    const int before = s.buffer.caret;
    drag(s.render, s.buffer, s.lineStarts, s.surface, x, y, keyState);
    if (s.buffer.caret != before) s.surfaceStale = true;
}

int Editor::scroll(ScrollCommand command, int thumbPosition) {
    EditorState& s = *state_;
    const int lines = scrollCommand(s.surface, command, thumbPosition);
    if (lines != 0) invalidateSurface(s);
    return lines;
}

void Editor::resize(int clientWidth, int clientHeight) {
    state_->client = {clientWidth, clientHeight};
    layOutSurface(*state_);
}

const Image& Editor::surfaceImage() {
    paintNow(*state_);
    return state_->canvas->image();
}

void Editor::paintSample(Canvas& canvas) {
    const EditorState& s = *state_;
    // The sample window keeps its size: above 100 % its letters would not fit in it.
    const Zoom zoom = s.render.zoom.scale > 1 ? zoomFor(kZoom100) : s.render.zoom;
    signcast::paintSample(canvas, s.render.fonts, s.settings, zoom, s.buffer.current);
}

SaveStatus Editor::saveEdited() { return signcast::saveEdited(*state_); }

Closing Editor::close(Rect window, std::optional<int> zoom) {
    EditorState& s = *state_;
    // The edit would be lost with the window.
    if (saveEdited() == SaveStatus::Failed && !s.reports.closeWithoutSaving())
        return Closing::StayOpen;
    Settings& settings = s.settings;
    settings.windowX = window.left;
    settings.windowY = window.top;
    settings.windowDX = window.width();
    settings.windowDY = window.height();
    if (zoom) settings.zoom = *zoom;
    if (std::error_code why = writeWindowSettings(s.folder, settings))
        s.reports.settingsNotSaved(editorIniPath(s.folder), why);
    if (settings.isRgb()) {
        if (std::error_code why = writeCustomColours(settings))
            s.reports.settingsNotSaved(settings.profilePath, why);
    }
    return Closing::Close;
}

const PaletteState& Editor::palette() const { return state_->palette; }
bool Editor::controlEnabled(int control) const {
    return signcast::controlEnabled(*state_, control);
}
bool Editor::fontPaletteTwoRows() const { return state_->buffer.current.fontSize != 0; }
const MessageBuffer& Editor::buffer() const { return state_->buffer; }
const std::vector<std::uint8_t>& Editor::playedTransmission() const { return state_->played; }
const std::vector<int>& Editor::playedMessages() const { return state_->playedMessages; }
const std::vector<int>& Editor::playedMessagesOn() const { return state_->playedOn; }
void Editor::buildPlayAll(RunFilter& filter) { signcast::buildPlayAll(*state_, &filter); }
void Editor::sendAllOnSchedule() { signcast::sendAllOnSchedule(*state_); }
const Fonts& Editor::fonts() const { return state_->render.fonts; }
const BitmapLibrary& Editor::bitmaps() const { return state_->bitmaps; }
const EditSurface& Editor::surface() const { return state_->surface; }
int Editor::lastMessageNumber() const { return state_->lastMessage; }

const LastSend& Editor::lastSend() const { return state_->lastSend; }
Settings& Editor::settings() { return state_->settings; }
const Settings& Editor::settings() const { return state_->settings; }
TransportObject& Editor::transport() { return state_->transport; }
MessageFiles& Editor::files() { return state_->files; }
Reports& Editor::reports() { return state_->reports; }
const std::filesystem::path& Editor::workspace() const { return state_->folder; }

}  // namespace signcast
