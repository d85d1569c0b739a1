#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long allocations = 0;
thread_local int openScopes = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (openScopes > 0) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace testing_support {

AllocationScope::AllocationScope() : start_(allocations) { ++openScopes; }
AllocationScope::~AllocationScope() { --openScopes; }
long AllocationScope::Count() const { return allocations - start_; }

}  // namespace testing_support
