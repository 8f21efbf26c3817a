#pragma once

// Icons drawn on a second thread while the main thread builds the windows: drawing the bars'
// pictures one after another would hold start-up for several milliseconds.

#include <QIcon>
#include <QImage>
#include <future>
#include <string>
#include <vector>

#include "shell/resource_folder.h"

namespace signcast {

struct IconRequest {
    std::string name;  // the picture: resources/icons/<name>.svg
    QSize size;        // in pixels
};

class IconBatch {
public:
    // Starts drawing; `resources` must outlive the batch.
    IconBatch(const ResourceFolder& resources, std::vector<IconRequest> requests);

    // The icons in the order of the requests, once all are drawn. Main thread; once only.
    std::vector<QIcon> take();

private:
    std::future<std::vector<QImage>> images_;
};

}  // namespace signcast
