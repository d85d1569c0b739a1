#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "level/LevelLoader.h"

TEST(FloatParser, ReadsInvariantNumbers) {
    struct Case {
        const char* text;
        float value;
    };
    for (auto c : {Case{"0", 0.0f}, Case{"1.5", 1.5f}, Case{"-1", -1.0f}, Case{"+2.25", 2.25f}, Case{".5", 0.5f},
                   Case{"5.", 5.0f}, Case{"1e3", 1000.0f}, Case{"2.5E-1", 0.25f}, Case{"-1.5e+2", -150.0f},
                   Case{"1,000.5", 1000.5f}, Case{"1,000,000", 1000000.0f}, Case{"1,5", 15.0f}, Case{"-0.125", -0.125f},
                   Case{"1e-50", 0.0f}, Case{"3.4028235e38", 3.4028235e38f}}) {
        SCOPED_TRACE(c.text);
        std::optional<float> v = LevelLoader::FloatParser(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.value);
    }
}

TEST(FloatParser, RefusesAnythingElse) {
    for (const char* text : {"",   "-",  "+",  ".",   "abc",  "1.5x", "1.2.3", ",5",       "1.5,0", "1e",   "1e+",
                             "e5", " 1", "1 ", "--1", "0x10", "inf",  "NaN",   "Infinity", "1e39",  "1,5e", "1\t"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LevelLoader::FloatParser(text).has_value());
    }
}

// On a device whose language writes "1,5" for one and a half, "1.5" in a level still means one
// and a half. Builds such a locale with the system's localedef into a folder of the test's own.
TEST(FloatParser, IgnoresTheDeviceLanguage) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-locale-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a German locale here";
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the German locale does not load";
    // The locale is in force: the C library now reads a decimal comma.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);

    EXPECT_EQ(LevelLoader::FloatParser("1.5"), 1.5f);
    EXPECT_EQ(LevelLoader::FloatParser("1,000.5"), 1000.5f);
    EXPECT_EQ(LevelLoader::FloatParser("-0.25e1"), -2.5f);
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(dir);
}
