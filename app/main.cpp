// Pendlow: the desktop program. It plays in a window where there is a display; `pendlow --headless`
// runs the game without one, for tests and demos (with screenshots); see --help (Options.cpp).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/platform/FileSystem.h"
#include "engine/run/DesktopRunner.h"
#include "engine/run/HeadlessRunner.h"
#include "engine/run/ScreenshotTaker.h"
#include "engine/ui/Localization.h"
#include "AutoplayBot.h"
#include "HeadlessDemo.h"
#include "Options.h"
#include "flow/GameController.h"
#include "ui/UIController.h"

namespace {

// --language: the game speaks it from the first frame; a tag no table serves is refused.
void UseLanguage(const std::string& tag) {
    if (tag.empty()) return;
    if (!engine::Localization::HasLanguage(tag)) {
        std::string known;
        for (const std::string& l : engine::Localization::Languages()) known += (known.empty() ? "" : ", ") + l;
        throw std::runtime_error("--language " + tag + ": the game has no texts in it (it has " + known + ")");
    }
    engine::Localization::SetLanguage(tag);
}

// The demo plays as a fresh player in a folder of its own, so a real player's progress is not
// touched unless --data names it.
int RunDemo(const app::Options& options) {
    const std::string& data = options.data;
    // Declared outside the try so that the handler can still remove the folder. It stays empty
    // when --data was given, and both removals test for that, so a folder the user named is not
    // deleted.
    std::string fresh;
    try {
        engine::Resources::SetRoot(engine::platform::FindResourcesDir(options.resources));
        UseLanguage(options.language);
        if (data.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "pendlow-demo-XXXXXX").string();
            // mkdtemp replaces the six X characters in place, which is why it gets the string's
            // writable buffer. fresh is set only after it succeeds, so a failure leaves nothing to
            // remove.
            if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder for the demo's player");
            fresh = tmpl;
        }
        engine::platform::SetDataDir(data.empty() ? fresh : data);
        if (!options.sound) setenv("PENDLOW_AUDIO", "off", 0);
        // The same run every time unless --seed asks for another.
        engine::run::HeadlessOptions o = options.run;
        // The flag and not the value decides, so --seed 0 counts as a chosen seed.
        if (!o.seeded) {
            o.seeded = true;
            o.seed = 11;
        }
        int code = levelplay::HeadlessDemo::Run(options.demoOptions, o, std::cout);
        // The error_code form of remove_all does not throw on a file error, so a failed clean-up
        // cannot turn the demo's result into the handler's exit code 1.
        std::error_code ec;
        if (!fresh.empty()) std::filesystem::remove_all(fresh, ec);
        return code;
    } catch (const std::exception& e) {
        std::cerr << "pendlow: demo: " << e.what() << "\n";
        std::error_code ec;
        if (!fresh.empty()) std::filesystem::remove_all(fresh, ec);
        return 1;
    }
}

std::vector<engine::run::ScriptEvent> ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the input script '" + path + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return engine::run::ParseInputScript(ss.str());
}

// Plays in a window; false (having said why) when none opens and the run may go on headless.
bool PlayInWindow(const app::Options& options, int& code) {
    // The return value says whether the run is over, not whether it went well: code is set on each
    // path that returns true and left alone on the one that returns false.
    std::string why;
    auto win = engine::platform::DesktopWindow::Open(540, 960, "Pendlow", &why);
    if (win) {
        engine::run::DesktopOptions desk;
        desk.firstScene = options.run.firstScene;
        desk.seeded = options.run.seeded;
        desk.seed = options.run.seed;
        // Without --seconds a window stays open until it is closed, so the default length meant
        // for headless runs must not be passed on; 0 stands for no limit.
        desk.seconds = options.secondsGiven ? options.run.seconds : 0;
        desk.debugOverlay = options.debugOverlay;
        if (options.untilMenu)
            desk.stopAfterFrame = [began = std::chrono::steady_clock::now()](engine::Runtime&) {
                // began was captured when this function object was made, just after the window
                // opened, so the runner's own start is part of the time. Returning false lets the
                // run go on.
                if (!GameController::Instance() || !UIController::Instance()) return false;
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
                std::cout << "window run: the main menu is drawn, " << ms << " ms after the window opened" << std::endl;
                return true;
            };
        engine::run::DesktopRunner runner(std::move(win), desk);
        code = runner.Run(std::cout);
        return true;
    }
    // Only a window that was asked for is an error here, and true then makes main return 1 instead
    // of going on headless. --until-menu gets here too, as Settle sets window for it.
    if (options.window) {
        std::cerr << "pendlow: cannot open a window: " << why << "\n";
        code = 1;
        return true;
    }
    std::cerr << "pendlow: no window (" << why << "); running headless\n";
    return false;
}

int RunHeadless(app::Options& options) {
    // Tests, demos and screenshot runs make no noise unless asked (PENDLOW_AUDIO set by the
    // caller still decides).
    if (!options.sound) setenv("PENDLOW_AUDIO", "off", 0);
    engine::run::HeadlessOptions& run = options.run;
    std::unique_ptr<engine::run::ScreenshotTaker> taker;
    if (!options.shots.empty()) {
        // Must be built while run still holds its values, before the move into the runner below.
        // The last argument is the length of a frame, 1/60 s at 60 fps; the max avoids a division
        // by zero.
        taker = std::make_unique<engine::run::ScreenshotTaker>(options.shots, run.screenWidth, run.screenHeight,
                                                               1.0 / std::max(1, run.fps));
        taker->SetDebugOverlay(options.debugOverlay);
    }
    AutoplayBot bot;
    const bool useBot = options.bot, untilMenu = options.untilMenu;
    const auto began = std::chrono::steady_clock::now();
    // taker and bot are captured by reference, so they have to outlive the runner; declared before
    // it, they are destroyed after it. The taker goes first, before the bot acts on the frame.
    run.afterFrame = [&taker, &bot, useBot, untilMenu, began](engine::Runtime& rt) {
        if (taker) taker->AfterFrame(rt);
        if (useBot) bot.Step(rt);
        if (untilMenu && GameController::Instance() && UIController::Instance()) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
            std::cout << "headless run: the main menu is up, " << ms << " ms after the run began" << std::endl;
            rt.RequestQuit();
        }
    };
    engine::run::HeadlessRunner runner(std::move(run));
    int code = runner.Run(std::cout);
    if (taker) {
        for (const auto& p : taker->Pending())
            std::cerr << "pendlow: no screenshot '" << p.file << "': the run ended before " << p.at << " s\n";
        // A shot that was not reached makes the exit code 1 whatever the run returned, so a
        // calling script notices the missing picture.
        if (!taker->Pending().empty()) return 1;
        std::cout << "screenshots: " << taker->Taken() << " written\n";
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "pendlow: " << parsed.error << "\n";
        if (parsed.withUsage) std::cerr << app::Usage();
        return 2;
    }
    app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    // Set before the runtime exists, so the game starts with it.
    if (options.quality >= 0) engine::QualitySettings::SetQualityLevel(options.quality);
    // Branches off before the set-up below, because RunDemo has its own error handling and its own
    // choice of data folder.
    if (options.demo) return RunDemo(options);
    try {
        engine::Resources::SetRoot(engine::platform::FindResourcesDir(options.resources));
        UseLanguage(options.language);
        if (!options.data.empty()) engine::platform::SetDataDir(options.data);
        if (!options.scriptPath.empty()) options.run.script = ReadScript(options.scriptPath);
        int code = 0;
        // With --headless the window is not even tried. When PlayInWindow returns false, the same
        // options go on to RunHeadless, which uses the default length unless --seconds was given.
        if (!options.headless && PlayInWindow(options, code)) return code;
        return RunHeadless(options);
    } catch (const engine::LoadError& e) {
        std::cerr << "pendlow: cannot start: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "pendlow: error: " << e.what() << "\n";
        return 1;
    }
}
