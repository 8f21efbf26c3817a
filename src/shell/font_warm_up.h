#pragma once

// The system font configuration, read on a second thread while Qt starts and the workspace loads:
// the first text the windows measure would otherwise wait for it on the main thread. Made before
// the QApplication.

#include <thread>

namespace signcast {

class FontWarmUp {
public:
    FontWarmUp();

private:
    std::jthread thread_;
};

}  // namespace signcast
