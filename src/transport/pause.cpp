/*
 * Sleeps towards one deadline fixed at entry; a zero or negative time returns without sleeping.
 */
#include "transport/pause.h"

#include <chrono>
#include <thread>

namespace signcast {

void SystemSleeper::pauseMs(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace signcast
