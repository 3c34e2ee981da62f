// A heap array of plain values that grows as they arrive, up to a fixed most.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <span>
#include <type_traits>

namespace stackscan {

template <class T>
class GrowingArray {
    // Moved by realloc, which copies bytes.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    explicit GrowingArray(std::size_t max_size) : max_size_(max_size) {}
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    ~GrowingArray() { std::free(data_); }

    // At most max_size elements in all; throws std::bad_alloc when memory runs out.
    void push_back(T value)
    {
        if (size_ == capacity_)
            grow();
        data_[size_++] = value;
    }

    void pop_back() { --size_; }
    T back() const { return data_[size_ - 1]; }
    T& operator[](std::size_t index) { return data_[index]; }
    std::size_t size() const { return size_; }
    std::span<T> values() { return {data_, size_}; }

private:
    static constexpr std::size_t first_capacity = 4096;

    // Doubling with realloc: on large blocks the C library moves pages instead of copying
    // them, so growing neither copies the elements nor holds two blocks at once.
    void grow()
    {
        const std::size_t capacity = std::min(std::max(capacity_ * 2, first_capacity), max_size_);
        void* data = std::realloc(data_, capacity * sizeof(T));
        if (data == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<T*>(data);
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t max_size_;
};

}  // namespace stackscan
