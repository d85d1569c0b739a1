// The player's progress record as the save store reads it from "data.dat": any bytes either read
// as a record or are refused with a SaveFileError; a record that reads, saved and read again, is
// the same record.
#include "FuzzSupport.h"
#include "engine/PlayerJson.h"
#include "data/PlayerDataWraper.h"
#include "engine/SaveFile.h"

using Tessaly::Pendlow::PlayerDataWraper;

// Inputs reach past the size a player file may have, so the refusals of large and deep files run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::AllowInputsUpTo(argc, argv, engine::PlayerJson::MAX_BYTES + 4096);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({});
    fuzz::WriteResource("data/data.dat", data, size);
    std::optional<PlayerDataWraper> record;
    try {
        record = engine::SaveFile::TryLoad<PlayerDataWraper>("data", "data.dat");
    } catch (const engine::SaveFileError&) {
        fuzz::ForgetLog();
        return 0;
    }
    if (record) {
        fuzz::Check(engine::SaveFile::Save("data", *record, "again.dat"), "a record that reads can be saved");
        std::optional<PlayerDataWraper> again;
        try {
            again = engine::SaveFile::TryLoad<PlayerDataWraper>("data", "again.dat");
        } catch (const engine::SaveFileError&) {
            fuzz::Check(false, "a saved record reads again");
        }
        fuzz::Check(again.has_value(), "a saved record is found again");
        fuzz::Check(nlohmann::json(*again) == nlohmann::json(*record), "a record saved and read again is the same");
        engine::SaveFile::Delete("again.dat");
    }
    fuzz::ForgetLog();
    return 0;
}
