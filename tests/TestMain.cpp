// Test entry: every test reads the project's resources and starts as a fresh process of the game
// would: a fresh world (see engine/World.h) and a data folder of its own, removed after the test.
// So the tests pass one to a process (as CTest runs them) and all together in one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

class FreshWorldPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshWorldPerTest(std::filesystem::path root) : root_(std::move(root)) {
        if (const char* a = std::getenv("PENDLOW_AUDIO")) audio_ = a;
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        engine::World::ResetStartupWorld();
        engine::Debug::ClearLines();  // a fresh process starts with an empty log
        // A test that turned the sound off (or on) for its game does not decide for the next.
        if (audio_)
            setenv("PENDLOW_AUDIO", audio_->c_str(), 1);
        else
            unsetenv("PENDLOW_AUDIO");
        folder_ = root_ / ("t" + std::to_string(++count_));
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        std::filesystem::create_directories(folder_, ec);
        // Every world of this test (a game restarted inside the test included) finds it.
        setenv("PENDLOW_DATA_DIR", folder_.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::World::ResetStartupWorld();
        std::error_code ec;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path root_;
    std::filesystem::path folder_;
    std::optional<std::string> audio_;  // the caller's own PENDLOW_AUDIO
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The sound device is opened once a process; on machines without a sound card OpenAL's null
    // driver still runs the whole device path, whichever test opens it first.
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::Resources::SetRoot(PENDLOW_SOURCE_RESOURCES);
    std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("pendlow_tests: cannot make a temporary folder");
        return 2;
    }
    const std::filesystem::path root = tmpl;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorldPerTest(root));
    engine::Debug::SetEcho(std::getenv("PENDLOW_TEST_LOG") != nullptr);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
