#include "shell/resource_folder.h"

#include <QString>

namespace signcast {
namespace {

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

ResourceFolder ResourceFolder::shipped() { return ResourceFolder(SIGNCAST_RESOURCE_DIR); }

QIcon ResourceFolder::icon(int resource) const {
    return icon(std::to_string(resource).c_str());
}

QIcon ResourceFolder::icon(const char* name) const {
    std::filesystem::path file = root_ / "icons" / (std::string(name) + ".svg");
    return std::filesystem::exists(file) ? QIcon(pathText(file)) : QIcon();
}

QPixmap ResourceFolder::bitmap(int resource) const {
    return QPixmap(pathText(bitmaps() / (std::to_string(resource) + ".png")));
}

}  // namespace signcast
