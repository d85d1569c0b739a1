#include "ui/Extension.h"

#include <cstdint>
#include <cstdlib>

namespace {
// "#,0": digit groups of three separated by ",", with the sign in front.
std::string Grouped(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count && count % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return n < 0 ? "-" + out : out;
}
}  // namespace

std::string Extension::KiloFormat(int num) {
    // Integer arithmetic throughout: the quotients truncate, so "0.#" prints no decimals.
    const int64_t n = num;
    if (n >= 100000000) return Grouped(n / 1000000) + "M";
    if (n >= 10000000) return std::to_string(n / 1000000) + "M";
    if (n >= 100000) return Grouped(n / 1000) + "K";
    if (n >= 10000) return std::to_string(n / 1000) + "K";
    return Grouped(n);
}
