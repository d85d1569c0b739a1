// Test entry: every test process reads the project's resources and writes player files into a
// fresh temporary folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Resources::SetRoot(PENDLOW_SOURCE_RESOURCES);
    std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-test-XXXXXX").string();
    if (char* dir = mkdtemp(tmpl.data())) engine::platform::SetDataDir(dir);
    engine::Debug::SetEcho(std::getenv("PENDLOW_TEST_LOG") != nullptr);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(engine::platform::DataDir(), ec);
    return rc;
}
