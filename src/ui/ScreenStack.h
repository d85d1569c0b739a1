#pragma once
// The screens open over the play scene, newest on top: the shop and the dialogs put themselves
// here while they show. The back key asks the screen on top to go, the way its own close button
// would, and only with nothing open may it ask whether to quit.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class ScreenStack {
public:
    /// What back does to a screen: usually its close button's action; a screen that cannot be
    /// left yet does nothing.
    using BackAction = std::function<void()>;

    // The HUD's stack, for the screens themselves; nothing is kept without a HUD.
    static void Opened(engine::Behaviour& screen, BackAction back);
    static void Closed(const engine::Behaviour& screen);

    void Push(engine::Behaviour& screen, BackAction back);
    void Remove(const engine::Behaviour& screen);
    /// Hands back to the screen on top; false when no screen is open.
    bool Back();
    /// The screen on top, or null.
    engine::Behaviour* Top();
    int Count();

private:
    void Prune();
    struct Entry {
        engine::Ref<engine::Behaviour> screen;
        BackAction back;
    };
    std::vector<Entry> entries_;
};
