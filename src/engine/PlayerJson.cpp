/*
 * Guards the JSON parser with cheap checks on the raw text: Parse asks Refusal, which tests the
 * size and then the depth, and only text that passes reaches nlohmann. Both kinds of failure leave
 * Parse as PlayerJsonError. WholeNumber then turns a parsed value into an integer.
 */
#include "engine/PlayerJson.h"

#include <cmath>

namespace engine {

int PlayerJson::Depth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // `deepest` changes only on a new maximum, so with limit 2 the text "[[[[" returns 3
            // at the third bracket.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Bracket kinds are not matched here, and stray closers cannot take the depth below
            // zero; the parser rejects such text.
            --depth;
        }
    }
    return deepest;
}

std::string PlayerJson::Refusal(std::string_view text) {
    if (text.size() > MAX_BYTES)
        return "larger than " + std::to_string(MAX_BYTES) + " bytes (" + std::to_string(text.size()) + ")";
    if (Depth(text) > MAX_DEPTH) return "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    return {};
}

nlohmann::json PlayerJson::Parse(std::string_view text) {
    if (std::string why = Refusal(text); !why.empty()) throw PlayerJsonError(why);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw PlayerJsonError(std::string("not valid JSON: ") + e.what());
    }
}

std::optional<int64_t> PlayerJson::WholeNumber(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    const double d = std::floor(value.get<double>());
    // NaN fails both range comparisons below, and casting it would be undefined.
    if (std::isnan(d)) return std::nullopt;
    // 2^63 is exact as a double; everything from there on is beyond the range.
    if (d >= 9223372036854775808.0) return INT64_MAX;
    // -2^63 itself fits, hence the strict comparison.
    if (d < -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

}  // namespace engine
