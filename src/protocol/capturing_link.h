#pragma once

// A link that keeps the transmissions it is handed, one after another, instead of sending them:
// what `signcast-cli transmission` prints, and what tests compare.

#include <cstdint>
#include <span>
#include <vector>

#include "transport/transport_object.h"

namespace signcast {

class CapturingLink final : public SignTransport {
public:
    SendStatus send(std::span<const std::uint8_t> transmission) override {
        captured_.insert(captured_.end(), transmission.begin(), transmission.end());
        ++count_;
        return SendStatus::Sent;
    }
    const std::vector<std::uint8_t>& captured() const { return captured_; }
    int count() const { return count_; }

private:
    std::vector<std::uint8_t> captured_;
    int count_ = 0;
};

}  // namespace signcast
