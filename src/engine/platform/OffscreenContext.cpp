/*
 * Builds an OpenGL ES context that has no window or surface and gives it a framebuffer object to
 * draw into. Create goes from display to configuration to context to render targets; it undoes the
 * earlier steps by hand until an object owns the handles, and the destructor does so afterwards.
 * Create leaves the context current and the framebuffer bound. ReadPixels, RendererName and the GL
 * deletes act on the calling thread's current context, so this one must be current when they run.
 */
#include "engine/platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

// GCC says so with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PENDLOW_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PENDLOW_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#define PENDLOW_DRIVER_ALLOCATIONS __lsan_disable()
#else
#define PENDLOW_DRIVER_ALLOCATIONS
#endif

namespace engine::platform {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<OffscreenContext> {
        if (why) *why = reason;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the image size must be positive");
    // The GL driver keeps allocations of its own for the life of the process and unloads before
    // the leak check can name them: a process that draws is not leak-checked from here on.
    PENDLOW_DRIVER_ALLOCATIONS;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, reinterpret_cast<void*>(EGL_DEFAULT_DISPLAY), nullptr);
    if (dpy == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
        return fail(std::string("eglInitialize failed (error ") + code + ")");
    }
    // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT when left out; the explicit 0 drops that demand,
    // since nothing here draws to an EGL surface.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match, so the count is checked as well as the result.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) {
        eglTerminate(dpy);
        return fail("no EGL configuration for OpenGL ES 3");
    }
    // eglCreateContext makes a context for whichever API is bound, so this has to come first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        eglTerminate(dpy);
        return fail("cannot create an OpenGL ES 3.0 context");
    }
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return fail("cannot make a context current without a surface");
    }
    // The constructor is private, which rules out make_unique. Once the handles are stored, an
    // early return lets the destructor release everything, as the incomplete framebuffer case
    // below does.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = dpy;
    c->context_ = ctx;
    c->width_ = width;
    c->height_ = height;
    glGenRenderbuffers(1, &c->colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &c->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, c->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &c->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, c->framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c->colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c->depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("the offscreen framebuffer is incomplete");
    return c;
}

OffscreenContext::~OffscreenContext() {
    // The GL objects go first, while their context still exists.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    auto dpy = static_cast<EGLDisplay>(display_);
    // A context that is still current is only marked by eglDestroyContext and lives on, so it is
    // released from the thread beforehand.
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
    eglTerminate(dpy);
}

Image OffscreenContext::ReadPixels() const {
    // Drawing code may have bound another framebuffer since Create; this one stays bound
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return ReadFramebuffer(width_, height_);
}

std::string OffscreenContext::RendererName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on an error, and a std::string must not be built from null.
    return s ? s : "";
}

}  // namespace engine::platform
