#pragma once
// Counts heap allocations made on this thread while a scope is open, to show that a hot path
// (a physics step, a frame) allocates nothing once it runs. The test binary replaces the global
// operator new for this; the count is off unless a scope is open.
#include <cstddef>

namespace testing_support {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    /// Allocations since the scope opened.
    long Count() const;

private:
    long start_;
};

}  // namespace testing_support
