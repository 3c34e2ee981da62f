// A heap array of 32-bit integers that grows as values arrive, up to a fixed most.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>

namespace stackscan {

class Int32Array {
public:
    explicit Int32Array(std::size_t max_size) : max_size_(max_size) {}
    Int32Array(const Int32Array&) = delete;
    Int32Array& operator=(const Int32Array&) = delete;
    ~Int32Array() { std::free(data_); }

    void push_back(std::int32_t value)
    {
        if (size_ == capacity_)
            grow();
        data_[size_++] = value;
    }

    std::span<std::int32_t> values() { return {data_, size_}; }

private:
    static constexpr std::size_t first_capacity = 4096;

    // Doubling with realloc: on large blocks the C library moves pages instead of copying
    // them, so growing neither copies the values nor holds two blocks at once.
    void grow()
    {
        const std::size_t capacity = std::min(std::max(capacity_ * 2, first_capacity), max_size_);
        void* data = std::realloc(data_, capacity * sizeof(std::int32_t));
        if (data == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<std::int32_t*>(data);
        capacity_ = capacity;
    }

    std::int32_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t max_size_;
};

}  // namespace stackscan
