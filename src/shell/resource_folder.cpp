/*
 * Builds file paths under one root folder from resource numbers or names and loads the pictures
 * found there. icon() goes through iconImage(), which draws an SVG at the screen's resolution,
 * while bitmap() loads a PNG as it is.
 */
#include "shell/resource_folder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include "platform/program_files.h"

namespace signcast {
namespace {

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

ResourceFolder ResourceFolder::shipped() { return ResourceFolder(shippedResources()); }

QImage ResourceFolder::iconImage(const std::string& name, QSize size, qreal ratio) const {
    QSvgRenderer picture(pathText(root_ / "icons" / (name + ".svg")));
    if (!picture.isValid() || size.isEmpty()) return {};
    // The picture keeps its proportions inside the size, as an icon scaled by Qt would.
    const QSize own = picture.defaultSize();
    const QSize drawn = own.isEmpty() ? size : own.scaled(size, Qt::KeepAspectRatio);
    // The buffer counts device pixels, the painting logical ones: 24 by 24 at ratio 2 makes 48 by
    // 48 pixels. The ratio has to be set before the painter opens, so that a 24 by 24 rectangle
    // fills them all.
    QImage image(drawn * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn)));
    painter.end();
    return image;
}

QIcon ResourceFolder::icon(int resource, QSize size) const {
    QImage image = iconImage(std::to_string(resource), size, qGuiApp->devicePixelRatio());
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(std::move(image)));
}

QPixmap ResourceFolder::bitmap(int resource) const {
    return QPixmap(pathText(bitmaps() / (std::to_string(resource) + ".png")));
}

}  // namespace signcast
