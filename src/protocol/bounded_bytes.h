#pragma once

// A byte string of fixed capacity that never writes past its end and never holds a byte 0.
// What the sign protocol builds (encoded text, memory configuration, transmission) is a
// 0-terminated string on the wire side, so a 0 would cut it; and whatever the message buffer
// holds must not push a builder past its storage. Bytes that do not fit are counted, not
// stored, so a caller can still report how long the result would have been.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace signcast {

template <std::size_t Capacity>
class BoundedBytes {
public:
    static constexpr std::size_t capacity() { return Capacity; }

    void clear() {
        size_ = 0;
        wanted_ = 0;
        droppedZero_ = false;
    }

    // Appends one byte; a 0 is never stored (and noted), a byte beyond the capacity is counted.
    void push(std::uint8_t byte) {
        if (byte == 0) {
            droppedZero_ = true;
            return;
        }
        ++wanted_;
        if (size_ < Capacity) bytes_[size_++] = byte;
    }
    void push(char c) { push(static_cast<std::uint8_t>(c)); }
    void append(std::string_view text) {
        for (char c : text) push(c);
    }
    void append(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) push(b);
    }

    // Inserts a byte at `at` (at most size()), moving the rest up; the last byte falls off when
    // the string is full.
    void insert(std::size_t at, std::uint8_t byte) {
        if (byte == 0 || at > size_) return;
        ++wanted_;
        std::size_t end = size_ < Capacity ? size_ + 1 : Capacity;
        for (std::size_t j = end - 1; j > at; --j) bytes_[j] = bytes_[j - 1];
        if (at < Capacity) bytes_[at] = byte;
        size_ = end;
    }

    std::size_t size() const { return size_; }
    // The length the string would have had without the capacity.
    std::size_t wantedSize() const { return wanted_; }
    bool overflowed() const { return wanted_ > size_; }
    bool droppedZero() const { return droppedZero_; }
    bool empty() const { return size_ == 0; }

    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), size_}; }

private:
    std::array<std::uint8_t, Capacity> bytes_{};
    std::size_t size_ = 0;
    std::size_t wanted_ = 0;
    bool droppedZero_ = false;
};

}  // namespace signcast
