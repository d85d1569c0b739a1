#pragma once
// The 64-bit twin of SafeInt: the same mask, an offset drawn from the same range, arithmetic
// wrapping modulo 2^64. It adds and compares; it has no subtraction, increment or decrement.
#include <cstdint>
#include <string>

class SafeLong {
public:
    explicit SafeLong(int64_t value);

    int64_t GetValue() const;
    /// Clears both words; the counter then reads 0.
    void Dispose();
    std::string ToString() const;

    int64_t Offset() const { return offset; }
    int64_t StoredValue() const { return value; }

    friend SafeLong operator+(const SafeLong& a, const SafeLong& b);

    friend bool operator<(const SafeLong& a, const SafeLong& b) { return a.GetValue() < b.GetValue(); }
    friend bool operator>(const SafeLong& a, const SafeLong& b) { return a.GetValue() > b.GetValue(); }
    friend bool operator<=(const SafeLong& a, const SafeLong& b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>=(const SafeLong& a, const SafeLong& b) { return a.GetValue() >= b.GetValue(); }

private:
    int64_t offset;
    int64_t value;
};
