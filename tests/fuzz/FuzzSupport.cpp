/*
 * Gives fuzz targets a throwaway resource tree and a way to report broken rules. Setup runs first:
 * it links the shipped resources into a temporary folder kept in g_root and points the engine
 * there. Each input is then written below that folder for the engine to load, and a failed check
 * aborts the process so that the fuzzer keeps the input.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"

namespace fuzz {
namespace {

std::filesystem::path g_root;

void RemoveRoot() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing while the process exits.
    if (!g_root.empty()) std::filesystem::remove_all(g_root, ec);  // links are removed, not followed
}

}  // namespace

void AllowInputsUpTo(int* argc, char*** argv, size_t bytes) {
    // Static, because argv points into both after the return.
    static std::vector<std::string> added;
    static std::vector<char*> args;
    for (int i = 0; i < *argc; ++i)
        if (std::string_view((*argv)[i]).rfind("-max_len=", 0) == 0) return;
    args.assign(*argv, *argv + *argc);
    added.push_back("-max_len=" + std::to_string(bytes));
    args.push_back(added.back().data());
    // argv ends with a null that argc does not count, hence the minus one below.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

void Setup(std::initializer_list<const char*> writable) {
    // Later calls do nothing, so the folders named in the first call hold for the whole process.
    if (!g_root.empty()) return;
    const char* env = std::getenv("PENDLOW_RESOURCES");
    const std::filesystem::path shipped = env && *env ? env : PENDLOW_FUZZ_RESOURCES;
    std::string dir = (std::filesystem::temp_directory_path() / "pendlow-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::perror("fuzz: cannot make a resources folder");
        std::abort();
    }
    g_root = dir;
    std::atexit(RemoveRoot);
    const std::set<std::string> own(writable.begin(), writable.end());
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        // Folders the target writes to are skipped here and made real below; through a link,
        // inputs would land in the shipped resources.
        if (!own.count(name)) std::filesystem::create_directory_symlink(entry.path(), g_root / name);
    }
    for (const std::string& name : own) std::filesystem::create_directories(g_root / name);
    std::filesystem::create_directories(g_root / "data");

    setenv("PENDLOW_AUDIO", "off", 1);
    engine::Debug::SetEcho(false);
    engine::Resources::SetRoot(g_root.string());
    engine::platform::SetDataDir((g_root / "data").string());
    engine::ProjectSettings::Load();  // the layer names the templates use
}

void WriteResource(const std::string& relative, const uint8_t* data, size_t size) {
    std::ofstream out(g_root / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", relative.c_str());
        std::abort();
    }
}

void ForgetLog() { engine::Debug::ClearLines(); }

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
