// The preference store's file "prefs.json": any bytes give a store that answers (damaged files
// start empty or keep what they can); what it answers, saved and read again, is the same.
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "FuzzSupport.h"
#include "engine/PlayerJson.h"
#include "engine/PlayerPrefs.h"

namespace {

// What the store answers for each key: whether it has one, and its value.
std::map<std::string, std::pair<bool, int>> Answers(const std::set<std::string>& keys) {
    std::map<std::string, std::pair<bool, int>> a;
    for (const auto& k : keys) a[k] = {engine::PlayerPrefs::HasKey(k), engine::PlayerPrefs::GetInt(k, -424242)};
    return a;
}

}  // namespace

// Inputs reach past the size a player file may have, so the refusals of large and deep files run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::AllowInputsUpTo(argc, argv, engine::PlayerJson::MAX_BYTES + 4096);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({});
    fuzz::WriteResource("data/prefs.json", data, size);
    // The game's own keys, and every key the file names.
    std::set<std::string> keys = {"first", "sfx", "music", "vibra", "mouse", "graphic", "rated", "rate_irgone"};
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it) keys.insert(it.key());

    engine::PlayerPrefs::Reload();
    const auto before = Answers(keys);
    fuzz::Check(engine::PlayerPrefs::Save(), "the preferences can be saved");
    engine::PlayerPrefs::Reload();
    fuzz::Check(Answers(keys) == before, "preferences saved and read again are the same");
    fuzz::ForgetLog();
    return 0;
}
