// The yardstick on its own: `pendlow_cube_baseline [COUNT] [FRAMES]` draws COUNT instanced, lit
// cubes at 540x960 on an EGL context without a surface (Mesa's surfaceless platform) and prints
// the mean wall time of a frame. No engine.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "CubeBaseline.h"

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 600;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    // The call is an extension, so it is looked up at run time; a null result takes the same way
    // out as a missing display.
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                    : EGL_NO_DISPLAY;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        std::fprintf(stderr, "no surfaceless EGL display\n");
        return 77;
    }
    // A surface type of 0 is spelled out because EGL otherwise asks for configs that support
    // windows.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config;
    EGLint n = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &n);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // n stays 0 when nothing matched, and config is then unset, so n is tested before config is
    // used.
    EGLContext context = n ? eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes) : EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        std::fprintf(stderr, "no OpenGL ES 3 context\n");
        return 77;
    }
    {
        // The inner block ends the object's life while the context is still current, which its GL
        // deletes need.
        drawbench::CubeBaseline baseline(540, 960);
        // Ten untimed frames take the layout and the driver's first-use work out of the mean.
        for (int i = 0; i < 10; ++i) baseline.Frame(count);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) baseline.Frame(count);
        // Frame returns after glFinish, so this span covers finished drawing, not just queued
        // commands.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%d cubes: %.2f ms a frame\n", count, ms / frames);
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return 0;
}
