/*
 * Reads a JSON resource into a settings struct, starting from the defaults and replacing the keys
 * that are present. A bad value or an unknown key throws, so the caller never receives half-read
 * settings. Layer names take effect as they are met, the identifier only after the whole document
 * has passed.
 */
#include "engine/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/LayerMask.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace engine {

ProjectSettings ProjectSettings::Load() {
    ProjectSettings s;
    auto text = Resources::LoadText("ProjectSettings");
    if (!text) return s;
    const Json doc = ParseJsonText(*text, "ProjectSettings");
    // Throws, so the checks below need no return after it.
    auto fail = [](const std::string& why) { throw LoadError("ProjectSettings: " + why); };
    if (!doc.is_object()) fail("expected a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (it.key() == "firstScene") {
            if (!v.is_string()) fail("\"firstScene\" must be a string");
            s.firstScene = v.get<std::string>();
        } else if (it.key() == "packageIdentifier") {
            if (!v.is_string()) fail("\"packageIdentifier\" must be a string");
            s.packageIdentifier = v.get<std::string>();
        } else if (it.key() == "fixedDeltaTime") {
            // Longer than a second is no physics step.
            if (!v.is_number() || !(v.get<double>() > 0 && v.get<double>() <= 1))
                fail("\"fixedDeltaTime\" must be a positive number of seconds, at most 1");
            // Here the value is above 0 and at most 1: 0.02 and 1 pass, 0 and 1.5 do not.
            s.fixedDeltaTime = v.get<float>();
        } else if (it.key() == "layers") {
            if (!v.is_object()) fail("\"layers\" maps layer names to numbers 8..31");
            for (auto l = v.begin(); l != v.end(); ++l) {
                // The integer test comes first, so 8.0 is refused before the range is looked at.
                if (!l.value().is_number_integer() || l.value().get<int64_t>() < 8 || l.value().get<int64_t>() > 31)
                    fail("layer '" + l.key() + "' needs a number from 8 to 31");
                LayerMask::SetLayerName(l.value().get<int>(), l.key());
            }
        } else if (it.key() != "type") {
            fail("unknown key '" + it.key() + "'");
        }
    }
    Application::SetIdentifier(s.packageIdentifier);
    return s;
}

}  // namespace engine
