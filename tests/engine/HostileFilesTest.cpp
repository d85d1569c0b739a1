// Every reader of resource files refuses JSON it cannot use, whatever the JSON library makes of
// it: a number too large for a double, a "type" that is not a string, a number too large for
// the field it sets. Each refusal is a LoadError naming the file and the reason; nothing escapes.
#include <functional>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/ProjectSettings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/EngineTest.h"

using testing_support::EngineTest;
using testing_support::TempResources;

namespace {

// Pairs one reader with the texts it must refuse; the second string of each pair is a fragment
// looked for in the error message, not the whole message.
struct Kind {
    const char* file;                  // where the text is written
    std::function<void()> load;        // reads it as the game does
    std::vector<std::pair<std::string, std::string>> texts;  // text, what the refusal says
};

}  // namespace

// Writes each text through a TempResources of its own, runs the reader on it and checks the error
// that comes back; another kind of file is covered by adding a row to the table.
TEST_F(EngineTest, EveryKindOfFileRefusesNumbersAndTypesItCannotUse) {
    using engine::Resources;
    // 1e999 exceeds the largest double, about 1.8e308, so these texts are expected to fail in
    // parsing, before the reader looks at a field.
    const std::string overflow = "not valid JSON";
    // Numbers such as 1e300, -1e39 and 3.5e38 fit a double but not a float, whose limit is about
    // 3.4e38, so they get past the parser and the reader has to refuse them. The layer numbers sit
    // just past 32 bits: 4294967296 cut to 32 bits would be 0, and 4294967304 would be 8, which
    // lies in the accepted range 8 to 31, so a check made after narrowing would miss it.
    const std::vector<Kind> kinds = {
        {"Prefabs/T.json", [] { Resources::Load<engine::Template>("Prefabs/T"); },
         {{R"({"type": "Template", "root": {"name": "X", "position": [0, 1e999, 0]}})", overflow},
          {R"({"type": 5, "root": {"name": "X"}})", "not a template"},
          {R"({"type": "Template", "root": {"name": "X", "scale": [1, 1e300, 1]}})", "is out of range"},
          {R"({"type": "Template", "root": {"name": "X", "layer": 4294967296}})", "unknown layer"}}},
        {"Scenes/S.json", [this] { rt->LoadScene("S"); },
         {{R"({"type": "Scene", "objects": [], "settings": {"fogEnd": 1e999}})", overflow},
          {R"({"type": ["Scene"], "objects": []})", "not a scene"},
          {R"({"type": "Scene", "objects": [], "settings": {"fogEnd": -1e39}})", "is out of range"}}},
        {"Materials/M.json", [] { Resources::Load<engine::Material>("Materials/M"); },
         {{R"({"type": "Material", "color": [1e999, 0, 0, 1]})", overflow},
          {R"({"type": {"name": "Material"}})", "a data asset is a JSON object with a \"type\""},
          {R"({"type": "Material", "color": [1, 0, 3.5e38, 1]})", "is out of range"}}},
        {"Anim/A.json", [] { Resources::Load<engine::SpriteAtlas>("Anim/A"); },
         {{R"({"type": "SpriteAtlas", "frames": [], "scale": 1e999})", overflow},
          {R"({"type": 1, "frames": []})", "not a sprite atlas"}}},
        {"Anim/C.json", [] { Resources::Load<engine::AnimatorController>("Anim/C"); },
         {{R"({"type": "AnimatorController", "parameters": [{"name": "a", "type": "float", "default": 1e999}]})", overflow},
          {R"({"type": null, "layers": []})", "not an animator controller"},
          {R"({"type": "AnimatorController", "parameters": [{"name": "a", "type": "float", "default": 1e300}]})",
           "is out of range"}}},
        {"ProjectSettings.json", [] { engine::ProjectSettings::Load(); },
         {{R"({"firstScene": "Loading", "fixedDeltaTime": 1e999})", overflow},
          {R"({"fixedDeltaTime": 1e300})", "\"fixedDeltaTime\" must be a positive number"},
          {R"({"layers": {"Road": 4294967304}})", "layer 'Road' needs a number from 8 to 31"}}},
        {"Sdk/LocalAds.json", [] { engine::LocalAdsSdk::LoadConfig(); },
         {{R"({"videoSeconds": 1e999})", overflow},
          {R"({"readiness": 5})", "\"readiness\" must be a string"},
          {R"({"videoSeconds": 1e300})", "\"videoSeconds\" must be a number of seconds"},
          {R"({"placements": [{"name": "p", "rewardAmount": "lots"}]})", "\"rewardAmount\" must be a whole number"}}},
    };
    for (const Kind& kind : kinds) {
        for (const auto& [text, reason] : kind.texts) {
            SCOPED_TRACE(std::string(kind.file) + ": " + text);
            TempResources res;
            res.Write(kind.file, text);
            // Only LoadError is caught here: another type of exception, such as one from the JSON
            // library, leaves the loop and fails the test.
            try {
                kind.load();
                ADD_FAILURE() << "accepted";
            } catch (const engine::LoadError& e) {
                const std::string m = e.what();
                // Drops the five characters of ".json", so "Prefabs/T.json" is looked for as
                // "Prefabs/T" and matches with or without the extension.
                const std::string file = std::string(kind.file).substr(0, std::string(kind.file).size() - 5);
                EXPECT_NE(m.find(file), std::string::npos) << m;
                EXPECT_NE(m.find(reason), std::string::npos) << m;
            }
        }
    }
    // The refused scenes must not leave objects behind in the runtime.
    EXPECT_EQ(rt->ObjectCount(), 0u);
}
