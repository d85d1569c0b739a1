#include "engine/render/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/render/GlyphFont.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

void DebugOverlay::DrawOverlay(QuadBatch& batch, int, int screenHeight) {
    Runtime& rt = Runtime::Current();
    // Wall-clock time between drawn frames in the window; headless frames come faster than real
    // time, so there the game's own step is what a frame costs the game.
    const auto now = std::chrono::steady_clock::now();
    float ms = rt.UnscaledDeltaTime() * 1000.0f;
    if (last_.time_since_epoch().count() != 0) {
        const float wall = std::chrono::duration<float, std::milli>(now - last_).count();
        if (wall > ms) ms = wall;
    }
    last_ = now;
    smoothedMs_ = smoothedMs_ <= 0 ? ms : smoothedMs_ + (ms - smoothedMs_) * 0.1f;

    const Renderer::Stats& s = figures_;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "frame %.1f ms (%.0f fps)\ndraw calls %d (+2 for this)\nmeshes %d  shadows %d  particles %d\nobjects "
                  "%zu  ui %d",
                  smoothedMs_, smoothedMs_ > 0 ? 1000.0f / smoothedMs_ : 0.0f, s.drawCalls + batch.DrawCalls(),
                  s.meshInstances, s.shadows, s.particles, rt.ObjectCount(), s.uiItems);
    text_ = buf;

    const GlyphFont* font = Resources::Load<GlyphFont>("Fonts/DejaVuSans-Bold");
    if (!font) return;
    // Readable on a phone-sized window and on a full-size one alike.
    const int px = std::clamp(screenHeight / 50, 12, 40);
    const TextLayout layout = font->Layout(text_, px);
    const float pad = static_cast<float>(px) * 0.5f;
    const float top = static_cast<float>(screenHeight) - pad;
    batch.DrawRect(nullptr, {0, top - layout.size.y - pad, layout.size.x + pad * 3, layout.size.y + pad * 2},
                   {0, 0, 1, 1}, Color(0, 0, 0, 0.55f));
    batch.DrawText(layout, {pad * 1.5f, top}, Color(0.75f, 1.0f, 0.55f, 1.0f));
}

}  // namespace engine
