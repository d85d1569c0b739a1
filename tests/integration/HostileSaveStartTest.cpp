// The real game started on saves and data folders that work against it: every start reaches the
// main menu, with the values brought within reach, or with a small notice on the menu saying why
// progress cannot be saved, or that it was restored from the backup or reset.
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
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "level/EnviromentManager.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "support/FreshLaunch.h"
#include "support/FifoWatch.h"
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

// Each start as after a launch: no managers of an earlier one.
void ResetManagers() {
    testing_support::FreshLaunch();
    Tessaly::Pendlow::EnviromentManager::ResetForTests();
}

engine::run::HeadlessOptions StartOptions() {
    engine::run::HeadlessOptions o;
    o.seconds = 30;
    o.seeded = true;
    o.seed = 3;
    return o;
}

// Starts the game and steps it until the play scene's main menu is up (15 s of its time at most).
void StepToMenu(HeadlessRunner& runner) {
    runner.Start();
    while (runner.ScriptTime() < 15 && !(GameController::Instance() && UIController::Instance() &&
                                         UIController::Instance()->mainMenu->gameObject().ActiveInHierarchy()))
        runner.StepFrame();
}

}  // namespace

TEST(HostileSaveStart, EveryStartReachesTheMenuWithTheClampOrTheNotice) {
    const std::string base = engine::platform::DataDir();
    const std::string outside = base + "/outside.txt";
    const std::vector<Start> starts = {
        {"huge upgrades and a full purse",
         [](const std::string& d) {
             WriteRaw(
                 d, "data.dat",
                 R"({"data": {"coin": 2147483647, "cubeLvl": 100000, "coinLvl": 1000000000, "currentLevel": -4}})");
         },
         ""},
        {"a folder in place of data.dat",
         [](const std::string& d) { std::filesystem::create_directory(d + "/data.dat"); }, "data.dat is a directory"},
        {"a link at the temporary name",
         [&](const std::string& d) {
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
    int n = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        ResetManagers();
        const std::string dir = base + "/start-" + std::to_string(++n);
        std::filesystem::create_directories(dir);
        engine::platform::SetDataDir(dir);
        engine::PlayerPrefs::Reload();
        s.prepare(dir);
        WriteRaw(dir, "data.dat.seed", "");  // the folder is not empty either
        engine::Debug::ClearLines();

        HeadlessRunner runner(StartOptions());
        StepToMenu(runner);
        ASSERT_TRUE(UIController::Instance() && GameController::Instance()) << "the play scene never came";
        UIController* ui = UIController::Instance();
        ASSERT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy()) << "no main menu";
        auto* data = DatabaseLoader::Instance()->PlayerData();

        // Something worth saving: the cheapest upgrade the purse allows, or a coin from a prize.
        data->AddCoin(SafeInt(500));
        ui->UpgradeCubeBonus();
        for (int f = 0; f < 5; ++f) runner.StepFrame();

        const bool noticeShown = ui->saveNotice->gameObject().ActiveInHierarchy();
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
            EXPECT_EQ(GameController::Instance()->CurrentLevel(), 1);
            EXPECT_EQ(data->Coin(), INT_MAX) << "a full purse stays full";
        }
        if (n == 3) {
            EXPECT_EQ(engine::platform::ReadFile(outside).value_or(""), "not the game's");
        }
        runner.Finish();
        engine::platform::SimulateWriteFailure(0);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    }
}

namespace {

// A good record in the backup: what a start that cannot read "data.dat" comes back to.
constexpr int kBackupCoins = 777;

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ProgressStart {
    const char* name;
    std::function<void(const std::string& dir)> prepare;
    int coins;               // on the menu
    const char* loadNotice;  // the term the menu shows once, "" for none
};

}  // namespace

// Files at the save names that the game cannot use (nested without end, too large, without the
// record, FIFOs that no one writes to): each start reaches the menu, with the backup's progress
// where "data.dat" cannot be read, tells the player once what happened to it, and saves again.
TEST(HostileSaveStart, FilesThatCannotBeUsedStartToTheMenuWithTheBackupAndSayWhatHappened) {
    using engine::SaveFile;
    const std::string base = engine::platform::DataDir();
    const std::string good = R"({"data": {"coin": 777, "currentLevel": 1}})";
    const std::vector<ProgressStart> starts = {
        {"data.dat with coin nested 10^6 deep",
         [](const std::string& d) { WriteRaw(d, "data.dat", R"({"data": {"coin": )" + Nested(1000000) + "}}"); },
         kBackupCoins, "m_progress_restored"},
        {"data.dat with another entry nested 5*10^4 deep",
         [](const std::string& d) { WriteRaw(d, "data.dat", R"({"data": {"coin": 5}, "x": )" + Nested(50000) + "}"); },
         kBackupCoins, "m_progress_restored"},
        {"data.dat with its key flipped",
         [](const std::string& d) { WriteRaw(d, "data.dat", R"({"dat`": {"coin": 900}})"); }, kBackupCoins,
         "m_progress_restored"},
        {"data.dat and its backup both unreadable",
         [](const std::string& d) {
             WriteRaw(d, "data.dat", "{\"data\": {\"coin\": 9");
             WriteRaw(d, "data.dat.bak", Nested(50000));
         },
         0, "m_progress_reset"},
        {"prefs.json nested 5*10^4 deep",
         [&](const std::string& d) {
             WriteRaw(d, "data.dat", good);
             WriteRaw(d, "prefs.json", R"({"sfx": 0, "x": )" + Nested(50000) + "}");
         },
         kBackupCoins, ""},
        {"prefs.json nested 10^6 deep",
         [&](const std::string& d) {
             WriteRaw(d, "data.dat", good);
             WriteRaw(d, "prefs.json", R"({"sfx": )" + Nested(1000000) + "}");
         },
         kBackupCoins, ""},
        {"a FIFO at data.dat", [](const std::string&) {}, kBackupCoins, "m_progress_restored"},
        {"a FIFO at data.dat.bak", [&](const std::string& d) { WriteRaw(d, "data.dat", good); }, kBackupCoins, ""},
        {"a FIFO at prefs.json", [&](const std::string& d) { WriteRaw(d, "data.dat", good); }, kBackupCoins, ""},
        {"a FIFO at analytics.jsonl", [&](const std::string& d) { WriteRaw(d, "data.dat", good); }, kBackupCoins,
         ""},
    };
    int n = 0;
    for (const ProgressStart& s : starts) {
        SCOPED_TRACE(s.name);
        ResetManagers();
        const std::string dir = base + "/progress-" + std::to_string(++n);
        std::filesystem::create_directories(dir);
        engine::platform::SetDataDir(dir);
        engine::PlayerPrefs::Reload();
        WriteRaw(dir, "data.dat.bak", good);
        s.prepare(dir);
        std::vector<std::string> fifos;
        const std::string name = s.name;
        if (name.rfind("a FIFO at ", 0) == 0) {
            const std::string file = dir + "/" + name.substr(10);
            std::filesystem::remove(file);
            fifos.push_back(file);
        }
        testing_support::FifoWatch watch(fifos);

        HeadlessRunner runner(StartOptions());
        StepToMenu(runner);
        // The watch stays until the case ends: without it a stuck read would hold up the rest.
        EXPECT_FALSE(watch.Fired()) << "the start waited on a FIFO";
        ASSERT_TRUE(UIController::Instance() && GameController::Instance()) << "the play scene never came";
        runner.StepFrame();  // the menu's first frame
        UIController* ui = UIController::Instance();
        ASSERT_TRUE(ui->mainMenu->gameObject().ActiveInHierarchy()) << "no main menu";
        auto* data = DatabaseLoader::Instance()->PlayerData();
        EXPECT_EQ(data->Coin(), s.coins);

        ASSERT_TRUE(ui->loadNotice);
        EXPECT_EQ(ui->loadNotice->gameObject().ActiveInHierarchy(), *s.loadNotice != '\0');
        if (*s.loadNotice) {
            const std::string said = engine::Localization::GetTranslation(s.loadNotice);
            EXPECT_NE(said, s.loadNotice) << "a term of the tables";
            EXPECT_EQ(ui->loadNotice->text, said);
        }
        EXPECT_FALSE(ui->saveNotice->gameObject().ActiveInHierarchy()) << ui->saveNotice->text;

        // Progress is saved again, and the notice was told once.
        data->AddCoin(SafeInt(5));
        engine::PlayerPrefs::SetInt("mouse", 2);
        for (int f = 0; f < 5; ++f) runner.StepFrame();
        engine::PlayerPrefs::Save();
        EXPECT_EQ(SaveFile::Load(DatabaseLoader::KEY_DATA, DatabaseLoader::SAVE_FILE, Tessaly::Pendlow::PlayerDataWraper{})
                      .coin,
                  s.coins + 5);
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("mouse"), 2);
        ui->HideMainMenu();
        ui->ShowMainMenu();
        EXPECT_FALSE(ui->loadNotice->gameObject().ActiveInHierarchy());
        runner.Finish();
    }
}
