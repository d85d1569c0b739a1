// The headless runner's input scripts. A script either parses or is refused naming its line; a
// parsed script has finite times in order and whole finger ids, and written back as script lines
// it parses to the same events.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "engine/run/HeadlessRunner.h"

namespace {

using engine::run::ScriptEvent;

// Numbers are written with enough digits to come back exactly: 17 for a double and 9 for a float.
// A time of 0.1 is written as 0.10000000000000001 and parses to the same value.
std::string Written(const std::vector<ScriptEvent>& events) {
    std::string out;
    // The longest touch line stays under 100 characters, so nothing is cut off.
    char line[160];
    for (const auto& e : events) {
        if (e.kind == ScriptEvent::Kind::Touch) {
            // Any phase not named here is written as "ended"; if the parser gave such a phase, the
            // comparison afterwards would show the difference.
            const char* phase = e.phase == engine::TouchPhase::Began        ? "began"
                                : e.phase == engine::TouchPhase::Moved      ? "moved"
                                : e.phase == engine::TouchPhase::Stationary ? "stationary"
                                                                            : "ended";
            std::snprintf(line, sizeof line, "%.17g touch %s %.9g %.9g %d\n", e.time, phase, e.position.x,
                          e.position.y, e.finger);
        } else {
            const char* kind = e.kind == ScriptEvent::Kind::Back    ? "back"
                               : e.kind == ScriptEvent::Kind::Pause  ? "pause"
                               : e.kind == ScriptEvent::Kind::Resume ? "resume"
                                                                     : "quit";
            std::snprintf(line, sizeof line, "%.17g %s\n", e.time, kind);
        }
        out += line;
    }
    return out;
}

// Exact comparison is intended, with no tolerance, because the written digits are enough to
// restore each value.
bool Same(const ScriptEvent& a, const ScriptEvent& b) {
    return a.time == b.time && a.kind == b.kind && a.phase == b.phase && a.position.x == b.position.x &&
           a.position.y == b.position.y && a.finger == b.finger;
}

}  // namespace

// Works on memory alone, so it needs neither Setup nor a resource file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptEvent> events;
    try {
        events = engine::run::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error& e) {
        // rfind from position 0 tests for a prefix. Other kinds of exception aren't caught and end
        // the run.
        fuzz::Check(std::string(e.what()).rfind("input script line ", 0) == 0, "a refusal names its line");
        return 0;
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        // Checked before writing back, since an infinite or NaN value would have no proper form in
        // a script, and NaN never equals itself.
        fuzz::Check(std::isfinite(e.time) && e.time >= 0, "times are finite and not negative");
        // Equal times are allowed, so two fingers can act at the same moment.
        fuzz::Check(i == 0 || events[i - 1].time <= e.time, "events come in time order");
        fuzz::Check(std::isfinite(e.position.x) && std::isfinite(e.position.y), "positions are finite");
        fuzz::Check(e.finger >= 0, "finger ids are whole numbers from 0");
    }
    // Outside the try on purpose: the text comes from events the parser has accepted, so a refusal
    // here is a finding and must escape.
    const auto again = engine::run::ParseInputScript(Written(events));
    // Has to come before the loop, which indexes both lists by the size of the first.
    fuzz::Check(again.size() == events.size(), "a script written back has as many events");
    for (size_t i = 0; i < events.size(); ++i)
        fuzz::Check(Same(again[i], events[i]), "a script written back parses to the same events");
    return 0;
}
