// An array of plain values that grows as they arrive, up to a fixed most, and past it when
// asked.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <sys/mman.h>

#include "stackscan/address_sanitizer.hpp"

namespace stackscan {

template <class T>
class GrowingArray {
    // Moved by realloc or memcpy, which copy bytes.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Every allocation also has room for `padding` elements past the most, for readers that
    // look a few elements ahead.
    explicit GrowingArray(std::size_t max_size, std::size_t padding = 0) : max_size_(max_size), padding_(padding)
    {
        reserve_address_space();
    }
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    ~GrowingArray()
    {
        if (reserved_)
            ::munmap(data_, bytes(capacity_));
        else
            std::free(data_);
    }

    // Makes room for `room` more elements, past the most if need be; false when memory runs out.
    bool reserve(std::size_t room) { return size_ + room <= capacity_ || grow(size_ + room); }

    // After reserve().
    void push_back_unchecked(T value) { data_[size_++] = value; }
    void pop_back() { --size_; }
    T back() const { return data_[size_ - 1]; }
    T& operator[](std::size_t index) { return data_[index]; }
    T* data() { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    // To a size within the capacity, after writing the elements through data().
    void resize(std::size_t size) { size_ = size; }

private:
    static constexpr std::size_t first_capacity = 4096;
    static constexpr std::size_t huge_page = std::size_t{1} << 21;
    static constexpr bool heap_only = built_with_address_sanitizer;

    std::size_t bytes(std::size_t capacity) const { return (capacity + padding_) * sizeof(T); }

    // A large array takes its whole most in address space at once, which costs no memory until
    // a page is first written, and asks for 2 MiB pages: where each first touch of a page is
    // expensive, as under some hypervisors, 512 times fewer of them saves more time than any
    // other stage takes. Where the address space is limited, or the system refuses, the array
    // grows with realloc instead. Built with AddressSanitizer, every array is on the heap, where
    // the sanitizer sees each access past its end; it cannot see into mapped memory.
    void reserve_address_space()
    {
        if (heap_only || max_size_ > most_elements() || bytes(max_size_) < huge_page)
            return;
        void* data = ::mmap(nullptr, bytes(max_size_), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (data == MAP_FAILED)
            return;
        ::madvise(data, bytes(max_size_), MADV_HUGEPAGE);
        data_ = static_cast<T*>(data);
        capacity_ = max_size_;
        reserved_ = true;
    }

    // Doubling with realloc: on large blocks the C library moves pages instead of copying
    // them, so growing neither copies the elements nor holds two blocks at once.
    bool grow(std::size_t needed)
    {
        if (needed > most_elements())
            return false;
        const std::size_t capacity = std::min(
            {std::max({capacity_ * 2, first_capacity, needed}), std::max(max_size_, needed), most_elements()});
        void* data = heap_block(capacity);
        if (data == nullptr)
            return false;
        data_ = static_cast<T*>(data);
        capacity_ = capacity;
        return true;
    }

    // A heap block of `capacity` elements that holds the array's. Mapped memory is not the C
    // library's to move: past its reservation the elements are copied to a new block.
    void* heap_block(std::size_t capacity)
    {
        if (!reserved_)
            return std::realloc(data_, bytes(capacity));
        void* data = std::malloc(bytes(capacity));
        if (data != nullptr) {
            std::memcpy(data, data_, size_ * sizeof(T));
            ::munmap(data_, bytes(capacity_));
            reserved_ = false;
        }
        return data;
    }

    // The most elements whose bytes, padding included, fit a size_t; a count near 2^31 on a
    // 32-bit processor does not, and is out of memory.
    std::size_t most_elements() const { return SIZE_MAX / sizeof(T) - padding_ - 1; }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t max_size_;
    std::size_t padding_;
    bool reserved_ = false;
};

}  // namespace stackscan
