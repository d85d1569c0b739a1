#pragma once
// Something loaded by resource name and shared: templates, materials, sprites, clips and the
// game's data assets. Assets live in the resource cache for the life of the process, so plain
// pointers to them stay valid.
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class Asset {
public:
    Asset() = default;
    /// A copy is a new asset: it takes the name but gets its own serial.
    Asset(const Asset& other) : name_(other.name_) {}
    Asset& operator=(const Asset& other) {
        name_ = other.name_;
        return *this;
    }
    virtual ~Asset() = default;
    /// Order of creation in this process: a stable key where a pointer's value would change from
    /// run to run (the renderer's draw order).
    uint64_t Serial() const { return serial_; }
    /// The resource name it was loaded under (for an inline asset: its parent's name and place).
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
    uint64_t serial_ = ++created_;
    static inline std::atomic<uint64_t> created_{0};
};

/// A file that cannot be used as it stands: names the file, the entry and the reason.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
