/*
 * Draws a frame already played into an offscreen framebuffer and saves it for the requests that
 * have come due. The constructor opens the GL context first, then the renderer that draws in it.
 * AfterFrame marks what it has written in done_, and Pending returns the rest.
 */
#include "engine/run/ScreenshotTaker.h"

#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace engine::run {

using platform::Image;
using platform::OffscreenContext;

// requests_ has to stay declared ahead of done_, which takes its size from it.
ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests, int width, int height, double frameTime)
    : requests_(std::move(requests)), done_(requests_.size(), false), halfFrame_(frameTime * 0.5) {
    std::string why;
    context_ = OffscreenContext::Create(width, height, &why);
    if (!context_) throw std::runtime_error("cannot draw without a display: " + why);
    renderer_ = std::make_unique<Renderer>();
}

ScreenshotTaker::~ScreenshotTaker() {
    renderer_.reset();  // its GL objects go while the context is still current
}

// With a step of 0.1, a request for 0.26 waits at 0.2 (0.25 is short of it) and is taken at 0.3; a
// tie such as 0.25 goes to the earlier frame.
void ScreenshotTaker::AfterFrame(Runtime& rt) {
    // Frames end at whole steps; the one nearest the requested time shows it.
    const double now = rt.RealtimeSinceStartup() + halfFrame_ + 1e-9;
    bool drawn = false;
    Image image;
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (done_[i] || now < requests_[i].at) continue;
        // Requests due on the same frame share one drawing and one pixel read.
        if (!drawn) {
            renderer_->Render(context_->Width(), context_->Height(), context_->Framebuffer());
            image = context_->ReadPixels();
            drawn = true;
        }
        std::string why;
        if (!image.WritePng(requests_[i].file, &why)) throw std::runtime_error("screenshot: " + why);
        done_[i] = true;
        ++taken_;
    }
}

void ScreenshotTaker::SetDebugOverlay(bool shown) { renderer_->SetDebugOverlay(shown); }

std::vector<ScreenshotRequest> ScreenshotTaker::Pending() const {
    std::vector<ScreenshotRequest> out;
    for (size_t i = 0; i < requests_.size(); ++i)
        if (!done_[i]) out.push_back(requests_[i]);
    return out;
}

}  // namespace engine::run
