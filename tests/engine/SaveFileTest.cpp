/*
 * Saves values under string keys in files, loads them back and checks the outcome when a file or
 * key is missing, a file is damaged or an entry has the wrong shape. Progress is the value used
 * for this; its to_json and from_json carry it to and from the JSON document in the file. WriteRaw
 * and ReadRaw go past SaveFile to the bytes on disk, so a test can plant damage or look at what
 * was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/SaveFile.h"
#include "engine/platform/FileSystem.h"

using engine::SaveFile;
using engine::SaveFileError;

namespace {

struct Progress {
    int level = 1;
    std::vector<std::string> owned;
    bool operator==(const Progress&) const = default;
};
void to_json(nlohmann::json& j, const Progress& p) { j = {{"level", p.level}, {"owned", p.owned}}; }
// at() throws on a missing key and get_to() on a value of the wrong type, so an incomplete entry
// cannot pass as a Progress with default members.
void from_json(const nlohmann::json& j, Progress& p) {
    j.at("level").get_to(p.level);
    j.at("owned").get_to(p.owned);
}

// Binary mode keeps the bytes as given on every platform. The temporary stream closes at the end
// of the statement, so the file is complete before the caller goes on.
void WriteRaw(const std::string& file, const std::string& bytes) {
    std::ofstream(SaveFile::PathOf(file), std::ios::binary) << bytes;
}
std::string ReadRaw(const std::string& file) {
    return engine::platform::ReadFile(SaveFile::PathOf(file)).value_or("<missing>");
}

}  // namespace

TEST(SaveFile, MissingFileOrKeyGivesTheDefault) {
    const Progress fallback{7, {"x"}};
    EXPECT_FALSE(SaveFile::Exists("none.dat"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "none.dat", fallback), fallback);
    EXPECT_FALSE(SaveFile::Exists("none.dat"));  // reading makes no file

    // The file now exists but lacks the key p, so the two loads below test a missing key and not a
    // missing file.
    ASSERT_TRUE(SaveFile::Save("other", 5, "some.dat"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "some.dat", fallback), fallback);
    EXPECT_FALSE(SaveFile::TryLoad<Progress>("p", "some.dat").has_value());
}

TEST(SaveFile, EntriesRoundTripAndKeepTheirNeighbours) {
    const Progress a{3, {"aaaaaa", "cubred"}}, b{9, {}};
    ASSERT_TRUE(SaveFile::Save("a", a, "slots.dat"));
    ASSERT_TRUE(SaveFile::Save("b", b, "slots.dat"));
    ASSERT_TRUE(SaveFile::Save("a", Progress{4, {"z"}}, "slots.dat"));  // replaces the entry whole
    EXPECT_EQ(SaveFile::Load<Progress>("a", "slots.dat", {}), (Progress{4, {"z"}}));
    EXPECT_EQ(SaveFile::Load<Progress>("b", "slots.dat", {}), b);
    // Plain JSON text in the data folder.
    auto doc = nlohmann::json::parse(ReadRaw("slots.dat"));
    EXPECT_EQ(doc["b"]["level"], 9);
    for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
        EXPECT_EQ(e.path().filename().string().find("slots.dat.tmp"), std::string::npos) << "no half-written file left";
}

// The cases go from bytes that do not parse, through a document that is not an object, to an entry
// whose members do not fit Progress. A default is passed each time, so a load that hid the damage
// would return it and fail the check.
TEST(SaveFile, DamagedFilesAndOddShapesAreErrorsNotDefaults) {
    struct Case {
        const char* bytes;
        const char* why;
    };
    for (auto c :
         {Case{"", "empty"}, Case{"{\"p\": {\"level\": 2, \"own", "cut short"}, Case{"\x01\x02garbage", "garbage"},
          Case{"[1, 2]", "not a document"}, Case{"{\"p\": \"level 2\"}", "value of another shape"},
          Case{"{\"p\": {\"level\": \"two\", \"owned\": []}}", "field of another type"}}) {
        WriteRaw("bad.dat", c.bytes);
        EXPECT_THROW(SaveFile::Load<Progress>("p", "bad.dat", {}), SaveFileError) << c.why;
    }
}

TEST(SaveFile, SavingOverADamagedFileStartsANewDocumentAndSaysSo) {
    // Empties the log first, so the message found below comes from this save.
    engine::Debug::ClearLines();
    WriteRaw("bad.dat", "{ not json");
    ASSERT_TRUE(SaveFile::Save("p", Progress{2, {}}, "bad.dat"));
    EXPECT_TRUE(engine::Debug::Contains("replacing a file that cannot be read"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "bad.dat", {}), (Progress{2, {}}));
}

TEST(SaveFile, CopyIsByteForByte) {
    // The length is needed because a string built from the pointer alone would stop at the zero
    // byte: 10 characters before it, the zero itself and 6 after it make 17.
    WriteRaw("src.dat", std::string("{ damaged \0 bytes", 17));
    ASSERT_TRUE(SaveFile::Copy("src.dat", "dst.dat"));
    EXPECT_EQ(ReadRaw("dst.dat"), ReadRaw("src.dat"));
    EXPECT_FALSE(SaveFile::Copy("missing.dat", "dst2.dat"));
    EXPECT_FALSE(SaveFile::Exists("dst2.dat"));
    SaveFile::Delete("dst.dat");
    EXPECT_FALSE(SaveFile::Exists("dst.dat"));
}
