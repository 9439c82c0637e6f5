#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>

// glibc's own entry points, under which malloc is replaced here; operator new
// ends up in malloc too, so both are seen.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);

namespace {

std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};

void count() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" void* malloc(size_t size) {
    count();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count_, size_t size) {
    count();
    return __libc_calloc(count_, size);
}

extern "C" void* realloc(void* pointer, size_t size) {
    count();
    return __libc_realloc(pointer, size);
}

void startCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}

uint64_t stopCountingAllocations() {
    g_counting = false;
    return g_allocations.load();
}
