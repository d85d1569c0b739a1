/*
 * Plays a purchase as a coroutine that steps a highlight along a path computed beforehand by Path.
 * Play darkens the prize's icon and starts Run; Finish is the single way out, reached when the run
 * ends, when a new Play begins, when the shop asks for it or when the component is disabled. The
 * `running` flag makes repeated calls to Finish harmless.
 */
#include "shop/UnlockReveal.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "shop/PageLayout.h"
#include "shop/UIItem.h"

ENGINE_REGISTER_COMPONENT(UnlockReveal, "UnlockReveal") {
    type.Field("hopClip", &UnlockReveal::hopClip)
        .Field("prizeClip", &UnlockReveal::prizeClip)
        .Field("hops", &UnlockReveal::hops);
}

namespace {
const engine::Color kLit{1.0f, 0.82f, 0.2f, 1};
const engine::Color kSilhouette{0.12f, 0.12f, 0.18f, 1};
}  // namespace

void UnlockReveal::Awake() {
    audio = gameObject().AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
}

void UnlockReveal::OnDisable() { Finish(); }

std::vector<int> UnlockReveal::Path(const std::vector<int>& cells, int prize, int hops) {
    std::vector<int> path;
    if (cells.empty() || hops < 1) return {prize};
    // Walk the cells in order so that the last visit is the prize.
    auto at = std::find(cells.begin(), cells.end(), prize);
    const int n = static_cast<int>(cells.size());
    const int prizeAt = at == cells.end() ? 0 : static_cast<int>(at - cells.begin());
    // Steps back from the prize and wraps around. Cells {2, 3, 5}, prize 5 and 4 hops give 5, 2,
    // 3, 5. Adding n is needed because % keeps a negative sign in C++.
    for (int k = hops - 1; k >= 0; --k) path.push_back(cells[static_cast<size_t>(((prizeAt - k) % n + n) % n)]);
    path.back() = prize;
    return path;
}

void UnlockReveal::Play(PageLayout& page, std::vector<int> cells, int prize) {
    // Must come before page_ and prize_ are overwritten, since Finish uses them to restore the
    // previous prize's cell.
    Finish();
    page_ = &page;
    prize_ = prize;
    running = true;
    if (UIItem* item = Cell(prize); item && item->icon) item->icon->color = kSilhouette;
    routine = StartCoroutine(Run(Path(cells, prize, hops)));
}

engine::Routine UnlockReveal::Run(std::vector<int> path) {
    float wait = 0.05f;
    for (int cell : path) {
        Light(lit_, false);
        Light(cell, true);
        if (audio && hopClip) audio->PlayOneShot(hopClip, 0.6f);
        co_await engine::WaitForSeconds{wait};
        wait += 0.022f;  // the light slows down as it nears the prize
    }
    // Cleared first so that Finish does not stop the coroutine it is being called from.
    routine = {};
    Finish();
}

void UnlockReveal::Finish() {
    if (!running) return;
    running = false;
    if (routine) StopCoroutine(routine);
    routine = {};
    Light(lit_, false);
    if (UIItem* item = Cell(prize_)) {
        if (item->icon) {
            item->icon->color = engine::Color::white();
            engine::Transform& t = item->icon->transform();
            t.SetLocalScale(engine::Vector3::one() * 1.4f);
            engine::Tween::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
        }
    }
    // When called from OnDisable the component is no longer active, so the prize settles silently.
    if (audio && prizeClip && IsActiveAndEnabled()) audio->PlayOneShot(prizeClip);
}

void UnlockReveal::Light(int cell, bool on) {
    UIItem* item = Cell(cell);
    if (!item || !item->background) return;
    item->background->color = on ? kLit : engine::Color::white();
    lit_ = on ? cell : -1;
}

UIItem* UnlockReveal::Cell(int index) const {
    if (!page_ || index < 0 || index >= static_cast<int>(page_->uiItemList.size())) return nullptr;
    return page_->uiItemList[static_cast<size_t>(index)].get();
}
