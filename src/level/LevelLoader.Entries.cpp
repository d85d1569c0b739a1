// The entry grammar of the level texts: one placed object per string, tokens cut at single
// spaces, numbers read the same on every device.
#include "level/LevelLoader.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "engine/Debug.h"

namespace {

// Older standard libraries (the web build's) read no floating-point numbers with from_chars; there
// the C library reads them, in the "C" locale the program never leaves. Same results either way.
template <class T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& out) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, out);
#else
    const std::string s(first, last);
    char* end = nullptr;
    errno = 0;
    const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(s.c_str(), &end))
                                         : static_cast<T>(std::strtod(s.c_str(), &end));
    const char* stop = first + (end - s.c_str());
    if (end == s.c_str()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = v;
    return {stop, std::errc()};
#endif
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const std::size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Every single space cuts: two spaces in a row leave an empty token, which changes the count.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = s.find(LevelLoader::ITEM_DIVIDE, start);
        if (cut == std::string_view::npos) {
            tokens.push_back(s.substr(start));
            return tokens;
        }
        tokens.push_back(s.substr(start, cut - start));
        start = cut + 1;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<float> LevelLoader::FloatParser(std::string_view value) {
    // The token is checked here and handed on without sign and separators to from_chars, which
    // never looks at the device's language settings.
    std::size_t i = 0;
    const std::size_t n = value.size();
    bool negative = false;
    if (i < n && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    std::string digits;
    bool mantissa = false;
    for (; i < n; ++i) {
        if (IsDigit(value[i])) {
            digits += value[i];
            mantissa = true;
        } else if (value[i] != ',' || !mantissa) {  // a separator only after a digit
            break;
        }
    }
    if (i < n && value[i] == '.') {
        digits += value[i++];
        for (; i < n && IsDigit(value[i]); ++i) {
            digits += value[i];
            mantissa = true;
        }
    }
    if (!mantissa) return std::nullopt;
    if (i < n && (value[i] == 'e' || value[i] == 'E')) {
        digits += value[i++];
        if (i < n && (value[i] == '+' || value[i] == '-')) digits += value[i++];
        bool exponent = false;
        for (; i < n && IsDigit(value[i]); ++i) {
            digits += value[i];
            exponent = true;
        }
        if (!exponent) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    float result = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = ReadNumber(digits.data(), end, result);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero; too large has no place in a level.
        double wide = 0;
        auto [wptr, wec] = ReadNumber(digits.data(), end, wide);
        if (wec != std::errc() || wptr != end || wide >= 1.0) return std::nullopt;
        result = static_cast<float>(wide);
    } else if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return negative ? -result : result;
}

Tessaly::Pendlow::PrefabData LevelLoader::ParseEntry(Category category, std::string_view entry, const EntrySite& site) {
    Tessaly::Pendlow::PrefabData data;  // an entry that cannot be read stays an empty record
    const std::vector<std::string_view> t = Split(Trim(entry));
    const std::size_t count = t.size();
    const std::string where = std::string(site.category) + "[" + std::to_string(site.index) + "]: ";
    auto fail = [&](const std::string& why) { site.problems->push_back(where + why); };
    auto number = [&](std::size_t k) {
        if (auto v = FloatParser(t[k])) return *v;
        fail("'" + std::string(t[k]) + "' (token " + std::to_string(k + 1) + ") is not a number");
        return 0.0f;
    };
    // Position from token `first`, then the turn about the vertical.
    auto place = [&](std::size_t first) {
        data.position = {number(first), number(first + 1), number(first + 2)};
        data.rotation = {0, number(first + 3), 0};
    };
    auto tooFew = [&](const char* form, std::size_t needed) {
        fail(std::string("needs ") + std::to_string(needed) + " tokens (" + form + "), this one has " +
             std::to_string(count));
    };

    switch (category) {
        case Category::Segments:
            if (count == 6 || count == 7) {
                data.prefab = FindTemplate(Prefix_Segment + std::string(t[0]), site);
                place(1);
                data.scale = {number(5), 1, count == 7 ? number(6) : 1.0f};
            } else {
                // An empty record: the assembly lays no piece of road there.
                site.flaws->push_back(where +
                                      "a segment entry is 'name px py pz ry sx' or 'name px py pz ry sx sz', this one "
                                      "has " +
                                      std::to_string(count) + " tokens; no road is laid there");
            }
            break;
        case Category::Obstacles:
            if (count < 5) {
                tooFew("name px py pz ry", 5);
                break;
            }
            data.prefab = FindTemplate(Prefix_Obstacle + std::string(t[0]), site);
            place(1);
            break;
        case Category::Cubes:
            // The assembly replaces the height of every cube, so y is read but has no effect.
            if (count == 5) {
                data.prefab = FindTemplate(std::string(t[0]), site);
                place(1);
            } else if (count == 4) {
                place(0);
            } else {
                engine::Debug::LogWarning("LevelLoader: " + std::string(site.resource) + ": " + where +
                                          "a cube entry is 'px py pz ry' or 'name px py pz ry', this one has " +
                                          std::to_string(count) + " tokens; it becomes a plain cube at (0, 0.5, 0)");
            }
            break;
        case Category::Coins:
        case Category::Decors:
            if (count < 4) {
                tooFew("px py pz ry", 4);
                break;
            }
            place(0);
            break;
        case Category::Items:
            if (count < 5) {
                tooFew("name px py pz ry", 5);
                break;
            }
            data.prefab = FindTemplate(std::string(t[0]), site);
            place(1);
            break;
    }
    return data;
}

const engine::Template* LevelLoader::FindTemplate(const std::string& name, const EntrySite& site) {
    const TemplateMap& map = *prefabMapper().map;
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    site.problems->push_back(std::string(site.category) + "[" + std::to_string(site.index) + "]: no template '" + name +
                             "' in the PrefabMapper");
    return nullptr;
}
