#pragma once

// A list with a fixed capacity and no allocation: what a palette list or the key map holds.

#include <array>
#include <cstddef>

namespace signcast {

template <typename T, std::size_t Capacity>
class FixedList {
public:
    // Returns false, and keeps the list as it was, when it is full.
    bool push(const T& value) {
        if (size_ == Capacity) return false;
        items_[size_++] = value;
        return true;
    }
    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return Capacity; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, Capacity> items_{};
    std::size_t size_ = 0;
};

}  // namespace signcast
