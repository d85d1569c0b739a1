// The real game started on saves and data folders that work against it: every start reaches the
// main menu, with the values brought within reach, or with a small notice on the menu saying why
// progress cannot be saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveFile.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "level/EnviromentManager.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "ui/UIController.h"

using engine::run::HeadlessRunner;

namespace {

// One way to start the game: a name for the failure trace, a step that spoils the data folder, and
// the words the menu's notice must contain.
struct Start {
    const char* name;
    std::function<void(const std::string& dir)> prepare;  // the data folder before the game starts
    const char* notice;                                   // "": no notice on the menu
};

// Writes through a plain stream, so a simulated write failure in the engine's file layer does not
// stop it. The temporary stream closes at the end of the statement, so the bytes are in the file
// before the game reads it. A file that cannot be opened raises no error, which the read-only
// folder needs.
void WriteRaw(const std::string& dir, const std::string& file, const std::string& bytes) {
    std::ofstream(dir + "/" + file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Runs the starts one after another in a single process, each in its own folder from start-1 on.
// Whatever one start changes for the whole process has to be put back before the next.
TEST(HostileSaveStart, EveryStartReachesTheMenuWithTheClampOrTheNotice) {
    const std::string base = engine::platform::DataDir();
    // Lies beside the start folders and not in one of them, so a write that followed the link
    // would show up here.
    const std::string outside = base + "/outside.txt";
    const std::vector<Start> starts = {
        {"huge upgrades and a full purse",
         [](const std::string& d) {
             // The purse is already at INT_MAX, so the coins added later would overflow a plain
             // int; both upgrade levels and the negative current level lie outside what the game
             // can use.
             WriteRaw(
                 d, "data.dat",
                 R"({"data": {"coin": 2147483647, "cubeLvl": 100000, "coinLvl": 1000000000, "currentLevel": -4}})");
         },
         ""},
        {"a folder in place of data.dat",
         [](const std::string& d) { std::filesystem::create_directory(d + "/data.dat"); }, "data.dat is a directory"},
        {"a link at the temporary name",
         [&](const std::string& d) {
             // The target has to exist with known words in it, because the check after the run
             // compares them.
             std::ofstream(outside) << "not the game's";
             std::filesystem::create_symlink(outside, d + "/data.dat.tmp");
         },
         ""},
        {"a full disk", [](const std::string&) { engine::platform::SimulateWriteFailure(ENOSPC); },
         "No space left on device"},
        {"a read-only folder",
         [](const std::string& d) {
             // Permissions bind no one running as root: there the failure is the file system's own.
             if (geteuid() == 0)
                 engine::platform::SimulateWriteFailure(EROFS);
             else
                 std::filesystem::permissions(d,
                                              std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         geteuid() == 0 ? "Read-only file system" : "Permission denied"},
    };
    // Counts from 1 in the order of the table. The checks for n == 1 and n == 3 below belong to
    // the first and third entries, so a new entry is best added at the end.
    int n = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        AdsManager::ResetForTests();
        AnalyticsManager::ResetForTests();
        CharacterSpawner::ResetForTests();
        DatabaseLoader::ResetForTests();
        Tessaly::Pendlow::EnviromentManager::ResetForTests();
        GameController::ResetForTests();
        ObjectPooler::ResetForTests();
        UIController::ResetForTests();
        const std::string dir = base + "/start-" + std::to_string(++n);
        std::filesystem::create_directories(dir);
        // The folder is switched before the reload, so the preferences come from the new folder
        // and not from the last start's. The preparing step follows, since it may make the folder
        // unwritable, and still comes before the runner starts and the save is read.
        engine::platform::SetDataDir(dir);
        engine::PlayerPrefs::Reload();
        s.prepare(dir);
        WriteRaw(dir, "data.dat.seed", "");  // the folder is not empty either
        // Drops the log of earlier starts, so the lines looked for below can only come from this
        // one.
        engine::Debug::ClearLines();

        engine::run::HeadlessOptions o;
        o.seconds = 30;
        o.seeded = true;
        o.seed = 3;
        HeadlessRunner runner(o);
        runner.Start();
        // Waits at most 15 seconds of script time. Both instances are tested before the menu is
        // reached through one of them, and a wait that runs out is reported by the assertions that
        // follow.
        while (runner.ScriptTime() < 15 && !(GameController::Instance() && UIController::Instance() &&
                                             UIController::Instance()->mainMenu->gameObject().ActiveInHierarchy()))
            runner.StepFrame();
        ASSERT_TRUE(UIController::Instance() && GameController::Instance()) << "the play scene never came";
        UIController* ui = UIController::Instance();
        ASSERT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy()) << "no main menu";
        auto* data = DatabaseLoader::Instance()->PlayerData();

        // Something worth saving: the cheapest upgrade the purse allows, or a coin from a prize.
        data->AddCoin(SafeInt(500));
        ui->UpgradeCubeBonus();
        // A few frames let the attempt to save and its notice reach the menu before it is looked
        // at.
        for (int f = 0; f < 5; ++f) runner.StepFrame();

        const bool noticeShown = ui->saveNotice->gameObject().ActiveInHierarchy();
        // True when the expected text has a first character; the "" entries go to the branch that
        // wants no notice.
        if (*s.notice) {
            EXPECT_TRUE(noticeShown);
            EXPECT_NE(ui->saveNotice->text.find("Progress cannot be saved: "), std::string::npos)
                << ui->saveNotice->text;
            EXPECT_NE(ui->saveNotice->text.find(s.notice), std::string::npos) << ui->saveNotice->text;
        } else {
            EXPECT_FALSE(noticeShown) << ui->saveNotice->text;
        }
        if (n == 1) {
            // Clamped: the upgrade tables' last levels, the stack and the bonus road built from them.
            EXPECT_TRUE(engine::Debug::Contains("saved cubeLvl 100000 is out of reach"));
            EXPECT_TRUE(engine::Debug::Contains("saved coinLvl 1000000000 is out of reach"));
            EXPECT_LE(GameController::Instance()->player->CubeStack().size(), 20u);
            // The file said -4, which must come up to the first level.
            EXPECT_EQ(GameController::Instance()->CurrentLevel(), 1);
            EXPECT_EQ(data->Coin(), INT_MAX) << "a full purse stays full";
        }
        if (n == 3) {
            // A missing file reads as "" here, so the link's target being deleted fails the check
            // just as overwriting it does.
            EXPECT_EQ(engine::platform::ReadFile(outside).value_or(""), "not the game's");
        }
        runner.Finish();
        // The simulated failure holds for the process, not for one folder, so it is lifted before
        // the next start, and only after the runner has finished with this one.
        engine::platform::SimulateWriteFailure(0);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    }
}
