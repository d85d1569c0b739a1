#pragma once
// Progress of a scene load or unload. A load reads and compiles its scene when it is asked for, so
// it reports 0.9 from the start, and waits while activation is held back; it finishes (1, done) in
// the frame after activation is allowed. A scene that cannot be read fails in that frame.
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Blueprint;
class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    /// Called once when the operation finishes.
    std::function<void()> completed;

private:
    friend class Runtime;
    enum class Kind { Load, Unload } kind_ = Kind::Load;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::shared_ptr<const Blueprint> blueprint_;
    std::exception_ptr error_;
    Scene* target_ = nullptr;
};

}  // namespace engine
