// The headless runner's screenshots, through the program itself: pendlow --headless --screenshot
// FILE --at SECONDS, several times.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/OffscreenContext.h"
#include "support/EngineTest.h"

namespace {

// One decoded picture. rgba holds four bytes per pixel, row after row from the top, and stays
// empty when the file could not be read.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Takes no bounds check, so x and y must lie inside the picture. At width 160, At(80, 85)
    // starts at byte (85 * 160 + 80) * 4 = 54720.
    const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// A missing file gives width 0 and no pixels, so the width assertion in the test stops it before
// At() indexes an empty vector.
Png Read(const std::string& path) {
    Png p;
    int n = 0;
    // The last argument makes stb deliver four channels whatever the file stores, which the stride
    // in At() relies on; n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (data) {
        p.rgba.assign(data, data + size_t(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

// Runs the program through the shell and appends its stdout and stderr to *output, which is not
// cleared first. Returns the exit code, or -1 when the pipe cannot be opened or the process did
// not exit normally.
int RunPendlow(const std::string& args, std::string* output) {
    std::string cmd = std::string(PENDLOW_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) *output += buf;
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An orange cube above the middle of a dark view.
const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "backgroundColor": [0.05, 0.05, 0.1]}]},
  {"name": "Cube", "position": [0, 1, 0], "components": [{"type": "MeshRenderer",
    "material": {"type": "Material", "shader": "Unlit", "color": [1, 0.5, 0]}}]}]})";

}  // namespace

TEST(ScreenshotRun, WritesAPngAtEachRequestedTime) {
    std::string why;
    // This small context is only a probe and is destroyed at once; the program under test draws in
    // its own process.
    if (!engine::platform::OffscreenContext::Create(8, 8, &why)) GTEST_SKIP() << "no EGL device to draw with: " << why;
    testing_support::TempResources res;
    res.Write("Scenes/Shot.json", kScene);
    const std::string a = res.Root() + "/a.png", b = res.Root() + "/b.png";
    std::string out;
    int code = RunPendlow("--headless --resources " + res.Root() + " --scene Shot --size 160x240 --screenshot " + a +
                              " --at 0 --screenshot " + b + " --at 0.5",
                          &out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("screenshots: 2 written"), std::string::npos) << out;
    EXPECT_NE(out.find("0.50 s of game time"), std::string::npos) << "the run lasts until the last shot: " << out;
    Png pa = Read(a), pb = Read(b);
    ASSERT_EQ(pa.width, 160);
    ASSERT_EQ(pa.height, 240);
    // PNG rows go top-down: the cube shows in the upper half, not mirrored into the lower.
    EXPECT_GT(pa.At(80, 85)[0], 200);
    // Row 155 mirrors row 85 about the middle. The background's red of 0.05 is about 13 of 255,
    // well under 30.
    EXPECT_LT(pa.At(80, 240 - 85)[0], 30);
    EXPECT_LT(pa.At(80, 0)[0], 30);
    EXPECT_EQ(pa.rgba, pb.rgba) << "nothing moves in this scene, and drawing is repeatable";
}

TEST(ScreenshotRun, RefusesShotsAfterTheEndAndTimesWithoutAShot) {
    std::string out;
    EXPECT_EQ(RunPendlow("--headless --seconds 1 --screenshot /tmp/never.png --at 2", &out), 2);
    EXPECT_NE(out.find("after the end of the run"), std::string::npos) << out;
    // RunPendlow appends, so without this the next search would also cover the first run's text.
    out.clear();
    EXPECT_EQ(RunPendlow("--headless --at 2", &out), 2);
    EXPECT_NE(out.find("each --at follows its own --screenshot"), std::string::npos) << out;
}
