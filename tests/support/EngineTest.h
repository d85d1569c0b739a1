#pragma once
// Fixtures shared by the tests: a fresh runtime per test, frame stepping with a fixed delta, and
// temporary resource folders for files made up by a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::ClearLines();
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override { rt.reset(); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) rt->Frame(dt);
    }
    /// Frames of dt until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    std::unique_ptr<engine::Runtime> rt;
};

/// A resources folder of the test's own; the project's resources come back when it goes.
class TempResources {
public:
    TempResources() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-res-XXXXXX").string();
        root_ = mkdtemp(tmpl.data());
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
    }
    ~TempResources() {
        engine::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto p = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::string previous_;
};

}  // namespace testing_support
