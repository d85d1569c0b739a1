/*
 * Checks how named entries are stored in JSON files in the data folder, and what happens when such
 * a file is absent, damaged, oversized or not a regular file. A missing file or entry gives the
 * caller's default, while a damaged one throws SaveFileError, so the two are never confused. Tests
 * plant bytes with WriteRaw and inspect them with ReadRaw, going round the JSON layer, and
 * Progress serves as the stored value. The PlayerJson tests cover the size and depth bounds and
 * the number reading on their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PlayerJson.h"
#include "engine/SaveFile.h"
#include "engine/platform/FileSystem.h"
#include "support/FifoWatch.h"

using engine::SaveFile;
using engine::SaveFileError;

namespace {

struct Progress {
    int level = 1;
    std::vector<std::string> owned;
    bool operator==(const Progress&) const = default;
};
void to_json(nlohmann::json& j, const Progress& p) { j = {{"level", p.level}, {"owned", p.owned}}; }
// at throws on a missing key and get_to on a value of the wrong type, so a misshapen record fails
// instead of quietly keeping the defaults of Progress.
void from_json(const nlohmann::json& j, Progress& p) {
    j.at("level").get_to(p.level);
    j.at("owned").get_to(p.owned);
}

// Bypasses Save, so a test can plant content that Save would not write. The temporary stream
// closes at the end of the statement, which puts the bytes in the file before the next read.
void WriteRaw(const std::string& file, const std::string& bytes) {
    std::ofstream(SaveFile::PathOf(file), std::ios::binary) << bytes;
}
// The marker keeps a file that could not be read apart from an empty one.
std::string ReadRaw(const std::string& file) {
    return engine::platform::ReadFile(SaveFile::PathOf(file)).value_or("<missing>");
}

}  // namespace

TEST(SaveFile, MissingFileOrKeyGivesTheDefault) {
    // Differs from a default-made Progress, whose level is 1, so a match proves that the caller's
    // fallback came back.
    const Progress fallback{7, {"x"}};
    EXPECT_FALSE(SaveFile::Exists("none.dat"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "none.dat", fallback), fallback);
    EXPECT_FALSE(SaveFile::Exists("none.dat"));  // reading makes no file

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
    // Looks through the folder for names containing slots.dat.tmp, which would be left over from a
    // save that did not finish cleaning up.
    for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataDir()))
        EXPECT_EQ(e.path().filename().string().find("slots.dat.tmp"), std::string::npos) << "no half-written file left";
}

TEST(SaveFile, DamagedFilesAndOddShapesAreErrorsNotDefaults) {
    struct Case {
        const char* bytes;
        const char* why;
    };
    // The first three do not parse. The fourth parses but is an array, which has no entries. In
    // the last two the entry is found, but from_json fails on it, and that too must surface as
    // SaveFileError.
    for (auto c :
         {Case{"", "empty"}, Case{"{\"p\": {\"level\": 2, \"own", "cut short"}, Case{"\x01\x02garbage", "garbage"},
          Case{"[1, 2]", "not a document"}, Case{"{\"p\": \"level 2\"}", "value of another shape"},
          Case{"{\"p\": {\"level\": \"two\", \"owned\": []}}", "field of another type"}}) {
        WriteRaw("bad.dat", c.bytes);
        EXPECT_THROW(SaveFile::Load<Progress>("p", "bad.dat", {}), SaveFileError) << c.why;
    }
}

TEST(SaveFile, SavingOverADamagedFileStartsANewDocumentAndSaysSo) {
    engine::Debug::ClearLines();
    WriteRaw("bad.dat", "{ not json");
    ASSERT_TRUE(SaveFile::Save("p", Progress{2, {}}, "bad.dat"));
    EXPECT_TRUE(engine::Debug::Contains("replacing a file that cannot be read"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "bad.dat", {}), (Progress{2, {}}));
}

TEST(SaveFile, CopyIsByteForByte) {
    // The length is given because the text holds a NUL: 10 characters before it, the NUL, then 6
    // after it make 17. Without the length the string would end at the NUL.
    WriteRaw("src.dat", std::string("{ damaged \0 bytes", 17));
    ASSERT_TRUE(SaveFile::Copy("src.dat", "dst.dat"));
    EXPECT_EQ(ReadRaw("dst.dat"), ReadRaw("src.dat"));
    EXPECT_FALSE(SaveFile::Copy("missing.dat", "dst2.dat"));
    EXPECT_FALSE(SaveFile::Exists("dst2.dat"));
    SaveFile::Delete("dst.dat");
    EXPECT_FALSE(SaveFile::Exists("dst.dat"));
}

TEST(PlayerJson, NestingIsCountedOutsideStringsAndBoundedBeforeParsing) {
    using engine::PlayerJson;
    const int limit = PlayerJson::MAX_DEPTH;
    struct Case {
        std::string text;
        int depth;
    };
    for (const Case& c : {
             // Depth is the most brackets open at once, objects and arrays alike: here { [ { [
             // gives 4. In the fourth case below, closing brackets with nothing open must not push
             // the count below zero, or the two that open afterwards would not reach 2.
             Case{R"({"a": [1, {"b": []}]})", 4},
             Case{R"({"a": "[[[[{{{{", "b": "\"[[[\\"})", 1},  // brackets and escapes inside strings
             Case{R"(["]]]]]]", [[]]])", 3},                  // closing brackets in a string end nothing
             Case{"]]]][[", 2},
             Case{std::string(limit, '[') + std::string(limit, ']'), limit},
             Case{std::string(1000000, '['), limit + 1},  // counting stops past the limit
         }) {
        EXPECT_EQ(PlayerJson::Depth(c.text), c.depth) << c.text.substr(0, 40);
    }
    // The limit itself is allowed; one level more is refused.
    EXPECT_EQ(PlayerJson::Refusal(std::string(limit, '[') + std::string(limit, ']')), "");
    EXPECT_NE(PlayerJson::Refusal(std::string(limit + 1, '[') + std::string(limit + 1, ']')).find("nested deeper"),
              std::string::npos);
    EXPECT_NE(PlayerJson::Refusal(std::string(PlayerJson::MAX_BYTES + 1, ' ')).find("larger than"), std::string::npos);
}

TEST(PlayerJson, NumbersReadAsTheirWholeValue) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    for (const Case& c : {
             // Fractions round down, not towards zero: 500.5 gives 500 but -0.5 gives -1. Values
             // outside int64_t stop at its nearest end, so 18446744073709551615 gives INT64_MAX.
             // Anything that is not a number gives no value, even a string holding digits.
             Case{"100", 100}, Case{"1e2", 100}, Case{"1E+2", 100}, Case{"100.0", 100}, Case{"500.5", 500},
             Case{"-0.5", -1}, Case{"-0.0", 0}, Case{"1e300", INT64_MAX}, Case{"-1e300", INT64_MIN},
             Case{"18446744073709551615", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN},
             Case{"\"1\"", std::nullopt}, Case{"true", std::nullopt}, Case{"null", std::nullopt},
             Case{"[1]", std::nullopt},
         }) {
        EXPECT_EQ(engine::PlayerJson::WholeNumber(nlohmann::json::parse(c.text)), c.value) << c.text;
    }
}

TEST(SaveFile, FilesBeyondTheBoundsOrNotRegularAreDamagedAndKeptAsideWhole) {
    using engine::PlayerJson;
    // A good record, so the bounds alone make the files below damaged. In the first, the outer
    // brace adds one level to MAX_DEPTH arrays; the last is padded to MAX_BYTES + 1, one byte too
    // many.
    const std::string record = R"({"p": {"level": 2, "owned": []}})";
    // Nested or sized just past the bounds: damaged, like a file that does not parse.
    for (const std::string& bytes : {
             R"({"p": {"level": 2, "owned": []}, "x": )" + std::string(PlayerJson::MAX_DEPTH, '[') +
                 std::string(PlayerJson::MAX_DEPTH, ']') + "}",
             R"({"p": {"level": 2, "owned": []}, "x": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
             record + std::string(PlayerJson::MAX_BYTES + 1 - record.size(), ' '),
         }) {
        WriteRaw("big.dat", bytes);
        EXPECT_THROW(SaveFile::TryLoad<Progress>("p", "big.dat"), SaveFileError) << bytes.size();
        // Kept aside byte for byte when it can be read, moved when it is too large to.
        ASSERT_TRUE(SaveFile::KeepAside("big.dat", "big.aside"));
        // Read without a size limit, since the third file is larger than SaveFile accepts.
        EXPECT_EQ(engine::platform::ReadFile(SaveFile::PathOf("big.aside")).value_or(""), bytes);
        SaveFile::Delete("big.aside");
    }
    WriteRaw("ok.dat", record + std::string(PlayerJson::MAX_BYTES - record.size(), ' '));  // just within
    EXPECT_EQ(SaveFile::TryLoad<Progress>("p", "ok.dat"), (Progress{2, {}}));

    // A FIFO: refused at once, never waited on; kept aside by moving it.
    const std::string fifo = SaveFile::PathOf("fifo.dat");
    // The watch spans all three ways of reading, the plain read, TryLoad and Copy, so a wait in
    // any of them shows in the one check after Done.
    testing_support::FifoWatch watch({fifo});
    std::string why;
    EXPECT_FALSE(engine::platform::ReadFile(fifo, SIZE_MAX, &why).has_value());
    EXPECT_THROW(SaveFile::TryLoad<Progress>("p", "fifo.dat"), SaveFileError);
    EXPECT_FALSE(SaveFile::Copy("fifo.dat", "fifo.copy"));
    watch.Done();
    EXPECT_FALSE(watch.Fired()) << "a read waited on a FIFO";
    EXPECT_EQ(why, "not a regular file");
    ASSERT_TRUE(SaveFile::KeepAside("fifo.dat", "fifo.aside"));
    EXPECT_FALSE(SaveFile::Exists("fifo.dat"));
    struct stat st {};
    EXPECT_TRUE(::lstat(SaveFile::PathOf("fifo.aside").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    // The comma runs the read first, which refills why, and then hands why to the comparison. An
    // absent file thus gives a different reason from the FIFO above.
    EXPECT_EQ((engine::platform::ReadFile(SaveFile::PathOf("none.dat"), SIZE_MAX, &why), why), "missing");
}

TEST(SaveFile, ReadingTakesTheEntryOutAndWritingNeverMakesAFileTheReaderRefuses) {
    // A document at the bounds' edge still reads and saves (the entry is taken out of it, not
    // copied; the document written stays within them).
    const std::string deepest = std::string(engine::PlayerJson::MAX_DEPTH - 1, '[') +
                                std::string(engine::PlayerJson::MAX_DEPTH - 1, ']');
    // MAX_DEPTH - 1 arrays inside the outer object come to exactly MAX_DEPTH, the deepest document
    // that is still accepted.
    WriteRaw("edge.dat", R"({"p": {"level": 2, "owned": []}, "x": )" + deepest + "}");
    ASSERT_TRUE(SaveFile::ReadEntry("x", "edge.dat").has_value());
    ASSERT_TRUE(SaveFile::Save("p", Progress{3, {}}, "edge.dat"));
    EXPECT_EQ(SaveFile::Load<Progress>("p", "edge.dat", {}), (Progress{3, {}}));
    // Saving p must carry x over unchanged, and ReadEntry must not have removed it from the file
    // on disk.
    EXPECT_EQ(nlohmann::json::parse(ReadRaw("edge.dat"))["x"].dump(), deepest);

    const std::string before = ReadRaw("edge.dat");
    std::string error;
    // The value alone has MAX_BYTES characters, so its quotes and the rest of the document push it
    // over. Save has to refuse before touching the file, or the entries already there would be
    // lost.
    EXPECT_FALSE(SaveFile::Save("big", std::string(engine::PlayerJson::MAX_BYTES, 'a'), "edge.dat", &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_EQ(ReadRaw("edge.dat"), before);
}
