// Atomic writes on a folder shared with another copy of the game, and the half-written files
// that killed writes leave behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileSystem.h"

namespace fs = std::filesystem;
using engine::platform::DataPath;

// Two child processes each replace the same file 300 times while the parent waits; the outcome is
// judged from what is left in the folder once both have exited.
TEST(AtomicWrite, TwoCopiesOfTheGameOnOneFolderNeverSpoilEachOthersWrites) {
    const std::string path = DataPath("shared.dat");
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        // The child leaves through _exit, so it never returns into the test runner that fork
        // copied along with it; its exit code carries the outcome back to waitpid.
        if (writers[w] == 0) {
            // Copy 0 writes 4096 times 'a' and copy 1 writes 4096 times 'b', so a mixed or
            // shortened file matches neither string at the end.
            const std::string mine(4096, static_cast<char>('a' + w));
            for (int i = 0; i < 300; ++i)
                if (!engine::platform::WriteFileAtomic(path, mine)) _exit(1);
            _exit(0);
        }
    }
    for (pid_t p : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(p, &status, 0), p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    const std::string last = engine::platform::ReadFile(path).value_or("");
    EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b')) << "one whole write wins";
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(e.path().filename().string().find("shared.dat.tmp"), std::string::npos) << e.path();
}

TEST(AtomicWrite, OnlyTheLeftoversOfProgramsThatAreGoneAreCleared) {
    const std::string path = DataPath("left.dat");
    // The exited child has to be reaped by waitpid: until then it lingers as a zombie and its
    // process number is still taken.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const pid_t alive = fork();
    if (alive == 0) {
        pause();
        _exit(0);
    }
    const std::string ofGone = path + ".tmp." + std::to_string(gone) + ".3";
    const std::string ofAlive = path + ".tmp." + std::to_string(alive) + ".1";
    for (const std::string& f : {ofGone, ofAlive, path + ".tmp", path + ".tmpfile"}) std::ofstream(f) << "half";
    // The two counted are ofGone and the bare ".tmp"; ".tmpfile" merely shares the prefix and must
    // stay.
    EXPECT_EQ(engine::platform::RemoveStaleTemporaries(path), 2);
    EXPECT_FALSE(fs::exists(ofGone));
    EXPECT_FALSE(fs::exists(path + ".tmp"));  // the fixed name of earlier versions
    EXPECT_TRUE(fs::exists(ofAlive)) << "another copy may be in the middle of its write";
    EXPECT_TRUE(fs::exists(path + ".tmpfile"));
    kill(alive, SIGKILL);
    waitpid(alive, nullptr, 0);
}

TEST(AtomicWrite, ReadingGivesTheWholeFileByteForByteAndNothingForAFolderOrAMissingFile) {
    std::string bytes(200 * 1024 + 7, '\0');  // longer than one read, zero bytes included
    // 131 is odd, so the sequence 0, 131, 6, 137 and so on passes through all 256 byte values
    // before it repeats.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) % 256);
    const std::string path = DataPath("big.bin");
    ASSERT_TRUE(engine::platform::WriteFileAtomic(path, bytes));
    EXPECT_EQ(engine::platform::ReadFile(path), bytes);
    ASSERT_TRUE(engine::platform::WriteFileAtomic(DataPath("empty.bin"), ""));
    // An empty file yields an empty string, which is distinct from the nullopt of a folder or a
    // missing file.
    EXPECT_EQ(engine::platform::ReadFile(DataPath("empty.bin")), std::string());
    fs::create_directories(DataPath("folder"));
    EXPECT_EQ(engine::platform::ReadFile(DataPath("folder")), std::nullopt);
    EXPECT_EQ(engine::platform::ReadFile(DataPath("missing.bin")), std::nullopt);
}
