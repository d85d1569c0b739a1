#pragma once
// A masked counter for coins and upgrade levels: the number is stored shifted by a random offset
// of its own, so the word in memory is (but for a zero offset) not the number it stands for.
// Counters are values that never change in use: every operator makes a new counter with a fresh
// offset and leaves its operands alone, so a holder changes its number only by taking the result
// (`coin = coin + amount`). Arithmetic wraps modulo 2^32, so every 32-bit number round-trips.
#include <cstdint>
#include <string>

class SafeInt {
public:
    explicit SafeInt(int32_t value);

    int32_t GetValue() const;
    /// Clears both words; the counter then reads 0.
    void Dispose();
    std::string ToString() const;

    /// The stored words, for the tests of the mask.
    int32_t Offset() const { return offset; }
    int32_t StoredValue() const { return value; }

    friend SafeInt operator+(const SafeInt& a, const SafeInt& b);
    friend SafeInt operator-(const SafeInt& a, const SafeInt& b);
    // Increment and decrement answer a new counter one up or down; the operand keeps its number.
    friend SafeInt operator++(const SafeInt& a, int);
    friend SafeInt operator--(const SafeInt& a, int);

    friend bool operator<(const SafeInt& a, const SafeInt& b) { return a.GetValue() < b.GetValue(); }
    friend bool operator>(const SafeInt& a, const SafeInt& b) { return a.GetValue() > b.GetValue(); }
    friend bool operator<=(const SafeInt& a, const SafeInt& b) { return a.GetValue() <= b.GetValue(); }
    friend bool operator>=(const SafeInt& a, const SafeInt& b) { return a.GetValue() >= b.GetValue(); }

private:
    int32_t offset;
    int32_t value;
};
