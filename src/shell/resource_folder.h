#pragma once

// Pictures, templates and the user guide that ship with the editor, found by resource number.

#include <QIcon>
#include <QPixmap>
#include <filesystem>

namespace signcast {

class ResourceFolder {
public:
    explicit ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder the build was made from; the editor ships its resources there.
    static ResourceFolder shipped();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path templates() const { return root_ / "templates"; }
    std::filesystem::path bitmaps() const { return root_ / "bitmaps"; }
    std::filesystem::path help() const { return root_ / "help"; }

    // A null icon or pixmap when the picture is missing; the button then shows no picture.
    QIcon icon(int resource) const;
    QIcon icon(const char* name) const;
    QPixmap bitmap(int resource) const;

private:
    std::filesystem::path root_;
};

}  // namespace signcast
