/*
 * Keeps a 64-bit number as a random offset and the number plus that offset; a sum is made from the
 * plain numbers and draws an offset of its own.
 */
#include "data/SafeLong.h"

#include "engine/Random.h"

namespace {

int64_t DrawOffset() { return engine::Random::Range(-1000, 1000); }

int64_t Wrap(uint64_t bits) { return static_cast<int64_t>(bits); }
uint64_t Bits(int64_t v) { return static_cast<uint64_t>(v); }

}  // namespace

// The offset must be initialised first, so it has to stay declared before the value. 100 with
// offset -7 is stored as 93.
SafeLong::SafeLong(int64_t number) : offset(DrawOffset()), value(Wrap(Bits(number) + Bits(offset))) {}

int64_t SafeLong::GetValue() const { return Wrap(Bits(value) - Bits(offset)); }

void SafeLong::Dispose() {
    offset = 0;
    value = 0;
}

std::string SafeLong::ToString() const { return std::to_string(GetValue()); }

SafeLong operator+(const SafeLong& a, const SafeLong& b) {
    return SafeLong(Wrap(Bits(a.GetValue()) + Bits(b.GetValue())));
}
