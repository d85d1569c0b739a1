// A phone may kill the game at any moment, also in the middle of a save. A child process saves
// two records in turn through the save store and is killed with SIGKILL at a random moment; the
// parent then loads. Every load must give one of the two records whole: never a mix, never an
// empty or unreadable file, never a fall back to the backup.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "SaveStoreFixture.h"
#include "engine/Debug.h"
#include "engine/platform/FileSystem.h"

using Tessaly::Pendlow::PlayerData;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

class SaveCrashTest : public testing_support::SaveStoreTest {};

// Two players that differ at the start, the middle and the end of the record.
struct Look {
    int coin, level, character, cube, hat, gift;
};
constexpr Look kOld{111111, 11, 1, 1, 1, 1111};
constexpr Look kNew{222222, 22, 2, 3, 2, 2222};

void Apply(PlayerData& d, const Look& l) {
    d.ReduceCoin(d.Coin());
    d.AddCoin(SafeInt(l.coin));
    d.SetCurrentLevel(l.level);
    d.SetCurrentCharacter(l.character);
    d.SetCurrentCube(l.cube);
    d.SetCurrentHat(l.hat);
    d.SetLastGiftBoxIndex(l.gift);
}

using Clock = std::chrono::steady_clock;

// Half-written files a killed save left behind (the next load clears them).
int TemporaryFiles() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
        n += e.path().filename().string().find(".tmp.") != std::string::npos;
    return n;
}

}  // namespace

TEST_F(SaveCrashTest, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
    DatabaseLoader* loader = MakeLoader();
    PlayerData& data = *loader->PlayerData();
    data.CubeItems()[2].Unlock();
    Apply(data, kNew);
    const PlayerDataWraper recordNew = loader->CreateRecord();
    Apply(data, kOld);
    const PlayerDataWraper recordOld = loader->CreateRecord();
    ASSERT_NE(recordOld, recordNew);

    // How long one save takes here decides the spread of the kill moments.
    const auto t0 = Clock::now();
    for (int i = 0; i < 10; ++i) loader->SaveData();
    const double saveSeconds = std::chrono::duration<double>(Clock::now() - t0).count() / 10;
    const double window = 3 * saveSeconds + 0.001;  // kills land before, inside and between saves
    const int rounds = std::clamp(static_cast<int>(10.0 / (window / 2 + 0.002)), 60, 400);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> delay(0.0, window);
    int sawOld = 0, sawNew = 0, killedMidWrite = 0;
    engine::Debug::ClearLines();

    for (int round = 0; round < rounds; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Save the two records in turn until killed (or, should the parent be gone, for 20 s).
            const auto until = Clock::now() + std::chrono::seconds(20);
            while (Clock::now() < until) {
                Apply(data, kNew);
                loader->SaveData();
                Apply(data, kOld);
                loader->SaveData();
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended on its own";
        killedMidWrite += TemporaryFiles() > 0;

        PlayerDataWraper stored;
        ASSERT_NO_THROW(stored = Stored()) << "round " << round;
        ASSERT_TRUE(stored == recordOld || stored == recordNew) << "round " << round << ": a record of neither save";
        (stored == recordOld ? sawOld : sawNew)++;
        if (engine::SaveFile::Exists(DatabaseLoader::BACKUP_FILE)) {
            PlayerDataWraper backup;
            ASSERT_NO_THROW(backup = Stored(DatabaseLoader::BACKUP_FILE)) << "round " << round;
            ASSERT_TRUE(backup == recordOld || backup == recordNew) << "round " << round;
        }
        // And the game itself loads it as the player left it.
        auto* fresh = rt->CreateObject("Database")->AddComponent<DatabaseLoader>();
        ASSERT_EQ(fresh->CreateRecord(), stored) << "round " << round;
        rt->DestroyImmediate(fresh->gameObject());
        ASSERT_EQ(TemporaryFiles(), 0) << "round " << round << ": loading leaves no half-written file behind";
    }
    EXPECT_FALSE(engine::Debug::Contains("cannot be read"));
    // The kills fell at different moments: both records were left, some in the middle of a write.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(killedMidWrite, 0);
    std::printf("%d rounds (save %.2f ms): old %d, new %d, killed while writing %d\n", rounds, saveSeconds * 1000,
                sawOld, sawNew, killedMidWrite);
}
