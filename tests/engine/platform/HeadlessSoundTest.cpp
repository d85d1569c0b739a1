// A headless run (tests, demos, screenshots) is silent unless asked with --sound; the window
// opens the sound device on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/EngineTest.h"

namespace {

std::string RunPendlow(const std::string& env, const std::string& args) {
    // The caller's own PENDLOW_AUDIO would decide for the program; the test decides here.
    const std::string cmd =
        "env -u PENDLOW_AUDIO ALSOFT_DRIVERS=null " + env + " " + PENDLOW_BINARY + " " + args + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) out += buf;
        pclose(pipe);
    }
    return out;
}

}  // namespace

TEST(HeadlessSound, SilentUnlessAskedAndTheCallersSettingStillDecides) {
    testing_support::TempResources res;
    res.Write("Scenes/Noise.json", R"({"type": "Scene", "objects": [{"name": "Speaker",
        "components": [{"type": "AudioSource"}]}]})");
    const std::string run = "--headless --resources " + res.Root() + " --scene Noise --seconds 0.1";
    struct Case {
        const char* env;
        const char* flag;
        bool sound;
    };
    for (const Case& c : {Case{"", "", false}, Case{"", "--sound", true}, Case{"PENDLOW_AUDIO=on", "", true},
                          Case{"PENDLOW_AUDIO=off", "--sound", false}}) {
        const std::string out = RunPendlow(c.env, run + " " + c.flag);
        ASSERT_NE(out.find("headless run:"), std::string::npos) << out;
        EXPECT_EQ(out.find("Audio: playing on") != std::string::npos, c.sound) << c.env << " " << c.flag << "\n" << out;
        if (!c.sound) {
            EXPECT_NE(out.find("PENDLOW_AUDIO=off"), std::string::npos) << out;
        }
    }
}
