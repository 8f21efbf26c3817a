/*
 * Draws pictures as QImage on another thread and turns them into icons on the caller's, because
 * QPixmap belongs to the GUI thread.
 */
#include "shell/icon_batch.h"

#include <QGuiApplication>
#include <QPixmap>

namespace signcast {
namespace {

std::vector<QImage> drawAll(const ResourceFolder& resources,
                            const std::vector<IconRequest>& requests, qreal ratio) {
    std::vector<QImage> images;
    images.reserve(requests.size());
    for (const IconRequest& r : requests)
        images.push_back(resources.iconImage(r.name, r.size, ratio));
    return images;
}

}  // namespace

// The screen's pixel ratio is read here, before the drawing thread starts.
IconBatch::IconBatch(const ResourceFolder& resources, std::vector<IconRequest> requests)
    : images_(std::async(std::launch::async, drawAll, std::cref(resources), std::move(requests),
                         qGuiApp->devicePixelRatio())) {}

std::vector<QIcon> IconBatch::take() {
    std::vector<QIcon> icons;
    // Waits for the drawing and empties the future. A null image becomes an empty icon, so later
    // icons keep their places.
    for (QImage& image : images_.get())
        icons.push_back(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(std::move(image))));
    return icons;
}

}  // namespace signcast
