/*
 * Writes each event twice: as a JSON line at the end of a file and as a record in memory. The two
 * are independent, so an event whose line cannot be written is still found by Events().
 */
#include "engine/sdk/LocalAnalyticsSdk.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/World.h"

namespace engine {
namespace {
struct Records {
    std::vector<LocalAnalyticsSdk::Record> r;
};
std::vector<LocalAnalyticsSdk::Record>& Store() { return World::Get<Records>().r; }
}  // namespace

std::string LocalAnalyticsSdk::FilePath() { return platform::DataPath("analytics.jsonl"); }

void LocalAnalyticsSdk::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    nlohmann::json line;
    line["event"] = name;
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    // Events logged without a current runtime simply lack this key.
    if (Runtime* rt = Runtime::TryCurrent()) line["gameTime"] = rt->TimeNow();
    nlohmann::json params = nlohmann::json::object();
    // Each value keeps its own JSON type. If a name is repeated, the line holds the last value
    // while the memory record keeps both.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = params;
    const std::string text = line.dump() + "\n";
    if (FILE* f = std::fopen(FilePath().c_str(), "a")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        Debug::LogWarning("analytics: cannot append to " + FilePath());
    }
    // Must stay last, as it moves the parameters that the line was built from.
    Store().push_back({std::string(name), std::move(parameters)});
}

const std::vector<LocalAnalyticsSdk::Record>& LocalAnalyticsSdk::Events() { return Store(); }
void LocalAnalyticsSdk::ClearEvents() { Store().clear(); }

}  // namespace engine
