#pragma once
// The bytes a test program holds on the heap, so a test can see how much a step takes at
// its peak. Replaces the global operator new and delete: include this header in exactly
// one source file of a test program. The count covers the whole program; counting is all
// the replacement adds.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace kavorin::test {

inline std::atomic<long long> heapLiveBytes{0};
inline std::atomic<long long> heapPeakBytes{0};

// The most the program held above what it held when the object was made, up to now.
class HeapPeak {
public:
    HeapPeak() : before_(heapLiveBytes.load()) { heapPeakBytes = before_; }
    long long taken() const { return heapPeakBytes.load() - before_; }

private:
    long long before_;
};

inline void* heapCounted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const long long now = heapLiveBytes += static_cast<long long>(::malloc_usable_size(p));
    long long peak = heapPeakBytes.load();
    while (now > peak && !heapPeakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

inline void heapUncounted(void* p) {
    if (p == nullptr) return;
    heapLiveBytes -= static_cast<long long>(::malloc_usable_size(p));
    std::free(p);
}

}  // namespace kavorin::test

void* operator new(std::size_t size) { return kavorin::test::heapCounted(size); }
void* operator new[](std::size_t size) { return kavorin::test::heapCounted(size); }
void operator delete(void* p) noexcept { kavorin::test::heapUncounted(p); }
void operator delete[](void* p) noexcept { kavorin::test::heapUncounted(p); }
void operator delete(void* p, std::size_t) noexcept { kavorin::test::heapUncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { kavorin::test::heapUncounted(p); }
