/*
 * Checks the services a game reaches through static calls: random numbers, preferences, opening
 * addresses and pages, vibration and file writing. Opening and vibrating are checked through the
 * recorder, which lists the requests that got through, so a test compares both the returned result
 * and that list. The recorder and the preferences outlive a single test, so each test first clears
 * the part it is going to read.
 */
#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/platform/FileSystem.h"
#include "support/EngineTest.h"

TEST(Random, RangesAndSeeding) {
    engine::Random::InitState(42);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        // Gives -1, 0 or 1, which the + 1 below turns into the indexes 0 to 2.
        int v = engine::Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);  // the upper bound is excluded
        ++counts[v + 1];
        float f = engine::Random::Range(0.0f, 1.0f);
        // Unlike the integer form, the float form may return its upper bound.
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        engine::Vector2 p = engine::Random::insideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
    }
    // 3000 draws over three values make about 1000 each, so 800 leaves ample room for chance while
    // still catching a lopsided range. The fixed seed makes the counts repeat from run to run.
    for (int c : counts) EXPECT_GT(c, 800);
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    engine::Random::InitState(7);
    int a = engine::Random::Range(0, 1000000);
    // The same seed must restart the sequence, so the first draw after it equals a.
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
    EXPECT_EQ(engine::Random::Range(0.5f, 0.5f), 0.5f);
}

TEST(PlayerPrefs, KeepsIntegersAcrossASaveAndSaysWhenTheFileIsDamaged) {
    // Starts from nothing, whatever earlier tests have stored.
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sfx", 1), 1);
    engine::PlayerPrefs::SetInt("sfx", 0);
    engine::PlayerPrefs::SetInt("mouse", 3);
    engine::PlayerPrefs::Reload();  // not saved: a crash loses it
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sfx"));
    engine::PlayerPrefs::SetInt("sfx", 0);
    engine::PlayerPrefs::SetInt("mouse", 3);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sfx", 1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mouse"), 3);
    for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
        EXPECT_EQ(e.path().filename().string().find("prefs.json.tmp"), std::string::npos) << "no half-written file left";

    std::ofstream(engine::PlayerPrefs::FilePath()) << "{ not json";
    engine::PlayerPrefs::Reload();
    // With the file unreadable, the 3 saved above is gone and the caller's default comes back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mouse", -1), -1);
    EXPECT_TRUE(engine::Debug::Contains("preferences file is damaged"));
}

TEST(Application, OpensOnlyWebAddresses) {
    auto* rec = engine::Application::recorder();
    ASSERT_NE(rec, nullptr);
    rec->openedUrls.clear();
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched whatever its case, and must be http or https. An address with a space,
    // a line break or no host is refused even when its scheme is right.
    for (auto c : {Case{"https://example.org/privacy", true}, Case{"HTTP://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://exa mple.org", false}, Case{"http://", false}, Case{"market://details?id=x", false},
                   Case{"https://example.org/\n--flag", false}}) {
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens) << c.url;
    }
    // Refused addresses must not reach the recorder, and those let through keep their spelling and
    // order.
    EXPECT_EQ(rec->openedUrls, (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org"}));
}

// A shipped page is named by a plain word the game gives; nothing that reads as a path or an
// address gets through, and a page that is not among the resources is not opened.
TEST(Application, OpensOnlyShippedPagesByName) {
    testing_support::TempResources files;
    files.Write("Pages/privacy.html", "<p>kept on the device</p>");
    // Lies one folder above Pages, so "../secret" would find a real file. Its refusal below
    // therefore comes from the name, not from a missing file.
    files.Write("secret.html", "<p>not a page</p>");
    auto* rec = engine::Application::recorder();
    ASSERT_NE(rec, nullptr);
    rec->openedPages.clear();
    struct Case {
        const char* name;
        bool opens;
    };
    for (auto c : {Case{"privacy", true}, Case{"../secret", false}, Case{"Pages/privacy", false},
                   Case{"privacy.html", false}, Case{"", false}, Case{"/etc/passwd", false},
                   Case{"https://example.org", false}, Case{"missing", false}}) {
        EXPECT_EQ(engine::Application::OpenPage(c.name), c.opens) << c.name;
    }
    EXPECT_EQ(rec->openedPages, (std::vector<std::string>{"privacy"}));
}

TEST(Application, AFileOpensAsItsFileAddressWithEveryOddByteEscaped) {
    using engine::platform::DesktopServices;
    EXPECT_EQ(DesktopServices::FileAddress("/opt/pendlow/resources/Pages/privacy.html"),
              "file:///opt/pendlow/resources/Pages/privacy.html");
    // Space becomes %20 and the semicolon %3B, while slashes, dots, hyphens and the tilde stay.
    // The last letter is two bytes in UTF-8, C3 and A9, and each is escaped by itself.
    EXPECT_EQ(DesktopServices::FileAddress("/tmp/a b/x;rm -rf ~/\xc3\xa9.html"),
              "file:///tmp/a%20b/x%3Brm%20-rf%20~/%C3%A9.html");
    // A relative path has to be made absolute first, since the third slash begins a path from the
    // root. rfind with position 0 tests for a prefix.
    const std::string relative = DesktopServices::FileAddress("resources/Pages/privacy.html");
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
}

TEST(Application, VibrationIsRecordedOnlyWhereThereIsAVibrator) {
    auto* rec = engine::Application::recorder();
    rec->vibrations.clear();
    rec->hasVibrator = true;
    engine::Vibration::Vibrate(100);
    rec->hasVibrator = false;
    engine::Vibration::Vibrate(100);
    // One entry from two calls: the second came when there was no vibrator.
    EXPECT_EQ(rec->vibrations, (std::vector<int>{100}));
}

TEST(FileSystem, AtomicWriteReplacesTheWholeFile) {
    const std::string path = engine::platform::DataPath("atomic.txt");
    ASSERT_TRUE(engine::platform::WriteFileAtomic(path, "first version"));
    // Shorter than the first text on purpose: written over it in place, the file would read
    // "secondversion".
    ASSERT_TRUE(engine::platform::WriteFileAtomic(path, "second"));
    EXPECT_EQ(engine::platform::ReadFile(path).value_or(""), "second");
    std::string error;
    // The folder does not exist, so the write fails, and it must say why through the return value
    // and error.
    EXPECT_FALSE(engine::platform::WriteFileAtomic(engine::platform::DataPath("no/such/folder/x"), "x", &error));
    EXPECT_FALSE(error.empty());
}
