/*
 * Holds the editor's working state together and keeps its painted image in step with the text. Two
 * flags steer this: undoGrouped makes snapshot do nothing while a group is open, and surfaceStale
 * lets paintNow return at once until something has been invalidated. Invalidating sets the flag
 * and tells the windows; the drawing waits for paintNow, so several changes before it cost one
 * paint.
 */
#include "editing/editor_state.h"

#include "protocol/send_operations.h"
#include "render/edit_surface_input.h"

namespace signcast {

EditorState::EditorState(std::unique_ptr<OpenedWorkspace> opened,
                         const std::filesystem::path& bitmapFolder)
    : workspace(std::move(opened)),
      folder(workspace->folder()),
      reports(workspace->reports()),
      settings(workspace->settings()),
      samples(makeSamples(settings)),
      render{settings, workspace->heldFonts(), samples,
             reports,  layoutFor(settings),    zoomFor(settings.zoom)},
      bitmaps(bitmapFolder),
      buffer(workspace->buffer()),
      files(workspace->files()) {
    palette.zoomIndex = settings.zoom;
    surface.marks = Marks::Shown;
}

EditorState::~EditorState() = default;

void snapshot(EditorState& state) {
    if (!state.undoGrouped) state.history.record(state.buffer);
}

void startNewHistory(EditorState& state) { state.history.clear(); }

UndoGroup::UndoGroup(EditorState& state) : state_(state), outer_(!state.undoGrouped) {
    snapshot(state);
    state.undoGrouped = true;
}

// With one group inside another, the outer has outer_ true and the inner false: one step is
// recorded, and the flag stays set until the outer ends. Groups must therefore end in the reverse
// order of opening, as scoped objects do.
UndoGroup::~UndoGroup() {
    if (outer_) state_.undoGrouped = false;
}

void rewrap(EditorState& state) { wrapLines(state.render, state.buffer, state.lineStarts); }

void invalidateSurface(EditorState& state) {
    state.surfaceStale = true;
    state.ui().invalidate({0, 0, state.surface.width, state.surface.height});
}

void invalidateCaretLine(EditorState& state) {
    // Until the first paint there is no caret line to repaint alone.
    const Rect& line = state.surface.caretLineRect;
    if (line.width() <= 0 || line.height() <= 0) return invalidateSurface(state);
    state.surfaceStale = true;
    state.ui().invalidate(line);
}

void paintNow(EditorState& state) {
    if (!state.surfaceStale) return;
    const EditSurface& surface = state.surface;
    // The canvas is null until the first paint, so that test comes first. An unchanged size keeps
    // the canvas; going from 640 to 700 wide makes a new one.
    if (!state.canvas || state.canvas->image().width != surface.width ||
        state.canvas->image().height != surface.height)
        state.canvas = std::make_unique<RasterCanvas>(surface.width, surface.height, state.bitmaps);
    paintEditSurface(state.render, state.buffer, state.lineStarts, state.surface, *state.canvas);
    // Cleared last, so a paint that throws leaves the image stale.
    state.surfaceStale = false;
}

void noteMessageSet(EditorState& state) {
    state.lastMessage = state.files.lastMessageNumber();
    statusRefresh(state.buffer, state.surface, state.lastMessage, state.ui());
}

SaveStatus saveEdited(EditorState& state) { return state.files.saveEdited(state.buffer); }

void loadEdited(EditorState& state, int number) {
    MessageBuffer& buffer = state.buffer;
    buffer.currentMessage = number;
    clearBuffer(buffer, ClearKind::KeepAttributes);
    if (buffer.headerMode)
        state.files.loadHeader(buffer, number);
    else
        state.files.loadMessage(buffer, number);
    // Comes after the load, since spacing worked out earlier would fit the cleared buffer.
    recomputeLayout(state);
}

void recomputeLayout(EditorState& state) {
    recomputeSpacing(state.render.layout, state.settings, state.buffer);
}

void layOutSurface(EditorState& state) {
    const Size size =
        surfaceSize(state.render, state.client.width, state.client.height, state.surface.marks);
    EditSurface& surface = state.surface;
    if (size.width <= 0 || size.height <= 0 ||
        (size.width == surface.width && size.height == surface.height))
        return;
    surface.width = size.width;
    surface.height = size.height;
    invalidateSurface(state);
}

}  // namespace signcast
