#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
thread_local long allocations = 0;
thread_local int openScopes = 0;
thread_local bool tracing = false;

// With PENDLOW_ALLOCATION_STACKS set, every counted allocation prints its call stack to the
// error output, to find what allocates in a frame that should not.
bool WantStacks() {
    static const bool want = std::getenv("PENDLOW_ALLOCATION_STACKS") != nullptr;
    return want;
}

void PrintStack(std::size_t size) {
    if (tracing) return;
    tracing = true;  // the first backtrace loads the unwinder, which allocates
    void* frames[32];
    const int n = backtrace(frames, 32);
    char line[64];
    const int len = snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (len > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    tracing = false;
}
}  // namespace

// Every plain form is replaced together, so that each allocation is freed by its own kind.
namespace {
void* Allocate(std::size_t size) noexcept {
    if (openScopes > 0 && !tracing) {
        ++allocations;
        if (WantStacks()) PrintStack(size);
    }
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testing_support {

AllocationScope::AllocationScope() : start_(allocations) { ++openScopes; }
AllocationScope::~AllocationScope() { --openScopes; }
long AllocationScope::Count() const { return allocations - start_; }

}  // namespace testing_support
