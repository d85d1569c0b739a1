#pragma once
// Renders the shop's item icons from the items' own templates: each template is copied into an
// empty world, framed by the bounds of what it draws, and drawn twice (over black and over white)
// so that the picture's transparency comes out exact. The result is scaled down by two for smooth
// edges.
#include <memory>
#include <optional>
#include <string>

#include "engine/Blueprint.h"
#include "engine/platform/Image.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace iconrender {

enum class Framing { Character, Hat, Cube };

class IconRenderer {
public:
    static constexpr int ICON_SIZE = 128;

    /// Null (with the reason in `why`) when no EGL device exists.
    static std::unique_ptr<IconRenderer> Create(std::string* why);

    /// The icon of a template; nullopt when it draws nothing. A null template is drawn as the
    /// "nothing worn" sign.
    std::optional<engine::platform::Image> Render(const engine::Template* prefab, Framing framing);

private:
    IconRenderer() = default;
    std::unique_ptr<engine::platform::OffscreenContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace iconrender
