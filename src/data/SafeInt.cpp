#include "data/SafeInt.h"

#include "engine/Random.h"

namespace {

// Each counter made takes one draw of the game's shared generator, from -1000 to 999.
int32_t DrawOffset() { return engine::Random::Range(-1000, 1000); }

// Two's-complement arithmetic on the stored words, without signed overflow.
int32_t Wrap(uint32_t bits) { return static_cast<int32_t>(bits); }
uint32_t Bits(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

SafeInt::SafeInt(int32_t number) : offset(DrawOffset()), value(Wrap(Bits(number) + Bits(offset))) {}

int32_t SafeInt::GetValue() const { return Wrap(Bits(value) - Bits(offset)); }

void SafeInt::Dispose() {
    offset = 0;
    value = 0;
}

std::string SafeInt::ToString() const { return std::to_string(GetValue()); }

SafeInt operator+(const SafeInt& a, const SafeInt& b) { return SafeInt(Wrap(Bits(a.GetValue()) + Bits(b.GetValue()))); }

SafeInt operator-(const SafeInt& a, const SafeInt& b) { return SafeInt(Wrap(Bits(a.GetValue()) - Bits(b.GetValue()))); }

SafeInt operator++(const SafeInt& a, int) { return SafeInt(Wrap(Bits(a.GetValue()) + 1u)); }

SafeInt operator--(const SafeInt& a, int) { return SafeInt(Wrap(Bits(a.GetValue()) - 1u)); }
