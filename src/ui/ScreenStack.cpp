/*
 * Keeps the open screens in order of opening and lets back act on the newest. Opened and Closed
 * reach the stack held by UIController, while the other methods work on the entries and drop those
 * whose screen is gone.
 */
#include "ui/ScreenStack.h"

#include <algorithm>

#include "ui/UIController.h"

void ScreenStack::Opened(engine::Behaviour& screen, BackAction back) {
    if (UIController* ui = UIController::Instance()) ui->screens.Push(screen, std::move(back));
}

void ScreenStack::Closed(const engine::Behaviour& screen) {
    if (UIController* ui = UIController::Instance()) ui->screens.Remove(screen);
}

// Removing first keeps one entry per screen and moves a reopened one to the top: A, B, A leaves B,
// A.
void ScreenStack::Push(engine::Behaviour& screen, BackAction back) {
    Remove(screen);
    entries_.push_back({engine::Ref<engine::Behaviour>(screen), std::move(back)});
}

// A screen not in the list is no error, so closing twice does no harm.
void ScreenStack::Remove(const engine::Behaviour& screen) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return !e.screen || e.screen.get() == &screen; }),
                   entries_.end());
}

// A screen destroyed without saying so (its scene unloaded) reads absent and drops out.
void ScreenStack::Prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.screen; }),
                   entries_.end());
}

bool ScreenStack::Back() {
    Prune();
    if (entries_.empty()) return false;
    // Copied out: the action may close the screen, which removes its entry.
    const BackAction back = entries_.back().back;
    // An empty action does nothing, yet the result is still true, because a screen is open.
    if (back) back();
    return true;
}

engine::Behaviour* ScreenStack::Top() {
    Prune();
    return entries_.empty() ? nullptr : entries_.back().screen.get();
}

int ScreenStack::Count() {
    Prune();
    return static_cast<int>(entries_.size());
}
