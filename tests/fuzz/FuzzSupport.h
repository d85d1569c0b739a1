#pragma once
// What every fuzz target shares: a resources folder made of the shipped resources, folder by
// folder, with the folders a target writes its inputs into kept apart (so the shipped files are
// never touched), a data folder for player files, and a check that stops the run with a message.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace fuzz {

// Once per process: the resources root (shipped folders linked, `writable` ones made empty), the
// persistent data folder, a silent log. Removed when the process ends.
void Setup(std::initializer_list<const char*> writable);
// Lets the inputs grow to `bytes` unless the command line sets -max_len itself (libFuzzer would
// otherwise keep them to the largest seed, 4 KB at least). Call from LLVMFuzzerInitialize.
void AllowInputsUpTo(int* argc, char*** argv, size_t bytes);
// Writes one input as the file `relative` below the resources root ("Fuzz/input.json").
void WriteResource(const std::string& relative, const uint8_t* data, size_t size);
// The log keeps every line; a long run empties it after each input.
void ForgetLog();
// A property the reader must keep: when it does not hold the run stops here (a finding).
void Check(bool ok, const char* what);

}  // namespace fuzz
