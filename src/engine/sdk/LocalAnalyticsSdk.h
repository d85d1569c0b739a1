#pragma once
// A stand-in for an analytics SDK that keeps everything on the device: each event, with its
// parameters and a timestamp, is appended as one JSON line to "analytics.jsonl" in the persistent
// data folder (and kept in memory for tests). The file keeps only the newest events: a line that
// would take it past MAX_FILE_BYTES first drops the oldest lines, down to half of that, so on a
// full device it never takes the room the save needs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct LocalAnalyticsSdk {
    // The SDK's predefined names, in one place.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr const char* EventViewItem = "view_item";
    static constexpr const char* ParamLevel = "level";
    static constexpr const char* ParamAdUnitName = "ad_unit_name";
    static constexpr const char* ParamItemCategory = "item_category";
    static constexpr const char* ParamItemId = "item_id";

    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    using Value = std::variant<int64_t, double, std::string>;
    struct Parameter {
        std::string name;
        Value value;
    };
    struct Record {
        std::string name;
        std::vector<Parameter> parameters;
    };

    static void LogEvent(std::string_view name, std::vector<Parameter> parameters = {});
    static const std::vector<Record>& Events();
    static void ClearEvents();
    static std::string FilePath();
};

}  // namespace engine
