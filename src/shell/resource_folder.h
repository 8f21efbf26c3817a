#pragma once

// Pictures, templates and the user guide that ship with the editor, found by resource number.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <filesystem>

namespace signcast {

class ResourceFolder {
public:
    explicit ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // share/signcast beside the program's own folder, installed or in the build tree.
    static ResourceFolder shipped();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path templates() const { return root_ / "templates"; }
    std::filesystem::path bitmaps() const { return root_ / "bitmaps"; }
    std::filesystem::path help() const { return root_ / "help"; }

    // Icons are drawn once, at `size`, from their SVG picture: every button shows its icon at one
    // size, and drawing it here spares start-up the icon plugin, which reads each file again at
    // every paint. A null image, icon or pixmap when the picture is missing; the button then shows
    // no picture. Images may be drawn on any thread, for a screen of `ratio` device pixels per
    // pixel; icons and pixmaps only on the main thread.
    QImage iconImage(const std::string& name, QSize size, qreal ratio) const;
    QIcon icon(int resource, QSize size) const;
    QPixmap bitmap(int resource) const;

private:
    std::filesystem::path root_;
};

}  // namespace signcast
