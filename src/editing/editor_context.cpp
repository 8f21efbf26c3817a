/*
 * Ties the opened workspace's parts into one context and runs the cycle of edit, wrap and repaint
 * over it. An edit calls snapshot before it touches the buffer; rewrap then refreshes lineStarts,
 * an invalidate function sets surfaceStale, and paintNow draws from those lineStarts, so painting
 * before rewrap would show old line breaks. loadEdited changes the buffer and the spacing but
 * neither wraps nor invalidates, which is left to its callers.
 */
#include "editing/editor_context.h"

#include "protocol/send_operations.h"
#include "render/edit_surface_input.h"

namespace signcast {

// `opened` must not be null, as the references are taken from it while the members initialise.
// Declaration order matters: workspace comes first, and settings and samples precede render, which
// is built from them.
EditorContext::EditorContext(std::unique_ptr<OpenedWorkspace> opened,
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

EditorContext::~EditorContext() = default;

void snapshot(EditorContext& context) {
    if (!context.undoGrouped) context.history.record(context.buffer);
}

void startNewHistory(EditorContext& context) { context.history.clear(); }

// outer_ reads the flag before it is set, and the snapshot is taken while the flag is still clear;
// the other way round nothing would be recorded.
UndoGroup::UndoGroup(EditorContext& context) : context_(context), outer_(!context.undoGrouped) {
    snapshot(context);
    context.undoGrouped = true;
}

UndoGroup::~UndoGroup() {
    if (outer_) context_.undoGrouped = false;
}

void rewrap(EditorContext& context) {
    wrapLines(context.render, context.buffer, context.lineStarts);
}

void invalidateSurface(EditorContext& context) {
    context.surfaceStale = true;
    context.ui().invalidate({0, 0, context.surface.width, context.surface.height});
}

void invalidateCaretLine(EditorContext& context) {
    // Until the first paint there is no caret line to repaint alone.
    const Rect& line = context.surface.caretLineRect;
    if (line.width() <= 0 || line.height() <= 0) return invalidateSurface(context);
    context.surfaceStale = true;
    context.ui().invalidate(line);
}

void paintNow(EditorContext& context) {
    if (!context.surfaceStale) return;
    const EditSurface& surface = context.surface;
    if (!context.canvas || context.canvas->image().width != surface.width ||
        context.canvas->image().height != surface.height)
        context.canvas =
            std::make_unique<RasterCanvas>(surface.width, surface.height, context.bitmaps);
    paintEditSurface(context.render, context.buffer, context.lineStarts, context.surface,
                     *context.canvas);
    context.surfaceStale = false;
}

void noteMessageSet(EditorContext& context) {
    context.lastMessage = context.files.lastMessageNumber();
    statusRefresh(context.buffer, context.surface, context.lastMessage, context.ui());
}

SaveStatus saveEdited(EditorContext& context) { return context.files.saveEdited(context.buffer); }

// Saves nothing and leaves the undo history alone: text worth keeping needs saveEdited before this
// call, and startNewHistory is the caller's step too.
void loadEdited(EditorContext& context, int number) {
    MessageBuffer& buffer = context.buffer;
    buffer.currentMessage = number;
    clearBuffer(buffer, ClearKind::KeepAttributes);
    if (buffer.headerMode)
        context.files.loadHeader(buffer, number);
    else
        context.files.loadMessage(buffer, number);
    recomputeLayout(context);
}

void recomputeLayout(EditorContext& context) {
    recomputeSpacing(context.render.layout, context.settings, context.buffer);
}

void layOutSurface(EditorContext& context) {
    const Size size = surfaceSize(context.render, context.client.width, context.client.height,
                                  context.surface.marks);
    EditSurface& surface = context.surface;
    // An empty size, or the one already in force, keeps the surface as it is and asks for no
    // repaint.
    if (size.width <= 0 || size.height <= 0 ||
        (size.width == surface.width && size.height == surface.height))
        return;
    surface.width = size.width;
    surface.height = size.height;
    invalidateSurface(context);
}

}  // namespace signcast
