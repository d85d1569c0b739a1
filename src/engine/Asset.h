#pragma once
// Something loaded by resource name and shared: templates, materials, sprites, clips and the
// game's data assets. Assets live in the resource cache for the life of the process, so plain
// pointers to them stay valid.
#include <stdexcept>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    /// The resource name it was loaded under (for an inline asset: its parent's name and place).
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

private:
    std::string name_;
};

/// A file that cannot be used as it stands: names the file, the entry and the reason.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
