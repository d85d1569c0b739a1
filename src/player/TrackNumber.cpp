/*
 * Draws a short text as a model of bars and cubes on a child object, and plays a grow-then-shrink
 * when the player touches it. Start may replace the text by a cost computed from the collider's
 * depth, and Build then creates or refreshes the child. GlyphModel lays out the bars and caches
 * the result by text and height. The popped flag ties the rest together: Pop sets it, while Build
 * and a return to GameState::None in Update clear it.
 */
#include "player/TrackNumber.h"

#include <cmath>
#include <map>
#include <memory>

#include "core/Tag.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"
#include "player/WaypointMove.h"

ENGINE_REGISTER_COMPONENT(TrackNumber, "TrackNumber") {
    type.Field("text", &TrackNumber::text)
        .Field("height", &TrackNumber::height)
        .Field("offset", &TrackNumber::offset)
        .Field("material", &TrackNumber::material)
        .Field("zoneCost", &TrackNumber::zoneCost)
        .Field("backing", &TrackNumber::backing);
}

namespace {

// The rider's trigger capsule: a zone holds it from its front touching to its back leaving.
constexpr float kRiderRadius = 0.45f;

// Seven bars make a digit: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr unsigned char kDigitBars[10] = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                          0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

struct Bar {
    float x, y, w, h, turn;
};

void AddBar(engine::Model& m, const Bar& b, float depth) {
    engine::ModelPart part;
    part.primitive = engine::PrimitiveType::Cube;
    part.position = {b.x, b.y, 0};
    part.rotation = engine::Quaternion::Euler(0, 0, b.turn);
    part.scale = {b.w, b.h, depth};
    m.parts.push_back(part);
}

}  // namespace

namespace {
constexpr float kGap = 0.16f;  // between glyphs, per unit of height
// A character without a shape of its own takes a digit's width, so GlyphModel leaves a blank
// there.
float GlyphWidth(char c, float h) { return (c == 'x' ? 0.5f : c == '-' ? 0.42f : c == '#' ? 0.62f : 0.56f) * h; }
}  // namespace

// Each glyph adds its width plus a gap, and the last gap is taken off again: "-2" at height 1 is
// 0.42 + 0.16 + 0.56 = 1.14. GlyphModel must advance by the same amounts to stay centred.
float TrackNumber::LineWidth(const std::string& value, float h) {
    float total = 0;
    for (char c : value) total += GlyphWidth(c, h) + kGap * h;
    return value.empty() ? 0 : total - kGap * h;
}

// At depth 5.1 and speed 15 the rider is inside for 6.0 / 15 = 0.4 s. With perCube 0.2 that is
// exactly two steps, and the small subtraction keeps the step that coincides with leaving from
// counting, so the result is 2, not 3. A zero or negative speed or step gives 0 before any
// division.
int TrackNumber::ZoneCost(float depth, float speed, float perCube) {
    if (speed <= 0 || perCube <= 0) return 0;
    const float inside = (depth + 2 * kRiderRadius) / speed;
    // One cube on entry, then one at every full step still inside.
    return 1 + static_cast<int>(std::floor(inside / perCube - 1e-4f));
}

// Generated numbers last the process, like loaded assets: the drawing may keep their address.
const engine::Model& TrackNumber::GlyphModel(const std::string& value, float h) {
    static std::map<std::pair<std::string, float>, std::unique_ptr<engine::Model>> cache;
    // Indexing makes an empty slot for a new pair, so a null pointer means the model still has to
    // be built.
    auto& slot = cache[{value, h}];
    if (slot) return *slot;
    slot = std::make_unique<engine::Model>();
    engine::Model& m = *slot;
    const float t = 0.17f * h;  // bar thickness
    const float depth = 0.12f * h;
    const float gap = kGap * h;
    float x = -LineWidth(value, h) / 2;
    for (char c : value) {
        const float cw = GlyphWidth(c, h);
        const float left = x, mid = x + cw / 2, bottom = -h / 2;
        if (c >= '0' && c <= '9') {
            const unsigned bars = kDigitBars[c - '0'];
            // Bit i of the mask picks all[i], so this order has to match the bar order given at
            // kDigitBars.
            const Bar all[7] = {{mid, bottom + h - t / 2, cw, t, 0},
                                {left + cw - t / 2, bottom + 0.75f * h, t, h / 2, 0},
                                {left + cw - t / 2, bottom + 0.25f * h, t, h / 2, 0},
                                {mid, bottom + t / 2, cw, t, 0},
                                {left + t / 2, bottom + 0.25f * h, t, h / 2, 0},
                                {left + t / 2, bottom + 0.75f * h, t, h / 2, 0},
                                {mid, bottom + h / 2, cw, t, 0}};
            for (int i = 0; i < 7; ++i)
                if (bars & (1u << i)) AddBar(m, all[i], depth);
        } else if (c == 'x') {
            AddBar(m, {mid, bottom + 0.4f * h, t, 0.62f * h, 45}, depth);
            AddBar(m, {mid, bottom + 0.4f * h, t, 0.62f * h, -45}, depth);
        } else if (c == '-') {
            AddBar(m, {mid, bottom + h / 2, cw, t, 0}, depth);
        } else if (c == '#') {
            AddBar(m, {mid, bottom + 0.45f * h, cw, cw, 0}, depth * 3);
        }
        x += cw + gap;
    }
    return m;
}

void TrackNumber::Start() {
    PlayState::Watch(stateSeen);
    if (zoneCost) {
        const auto* box = GetComponent<engine::BoxCollider>();
        const bool hole = gameObject().Tag() == Tessaly::Pendlow::Tag::TAG_DESTROY_HOLE;
        const float perCube = hole ? PlayerController::DestroyHoleDuration : PlayerController::DestroyDuration;
        // The box's z size is local, so the scale turns it into world units; abs keeps a mirrored
        // object's depth positive. Without a box the depth is 0, and the rider's own 0.9 units
        // still count.
        const float depth = box ? box->size.z * std::abs(transform().LossyScale().z) : 0;
        const int cost = ZoneCost(depth, Norvik::WaypointMove::DEFAULT_SPEED, perCube);
        text = cost > 0 ? "-" + std::to_string(cost) + "#" : "";
    }
    Build();
}

void TrackNumber::OnDestroy() {
    // Start handed stateSeen to PlayState, so it is withdrawn before this member goes away.
    PlayState::Unwatch(stateSeen);
    popTween.Kill();
}

void TrackNumber::SetText(std::string value) {
    text = std::move(value);
    Build();
}

void TrackNumber::Build() {
    if (!glyphs) {
        engine::GameObject* go = engine::GameObject::Create("Number", &transform());
        glyphs = &go->transform();
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->castShadow = false;
        mr->receiveShadow = false;
    }
    glyphs->SetLocalPosition(offset);
    glyphs->SetLocalRotation(engine::Quaternion::identity());
    // Pop leaves the child at scale 0 and inactive; a rebuild has to undo both for new text to
    // show.
    glyphs->SetLocalScale(engine::Vector3::one());
    auto* mr = glyphs->GetComponent<engine::MeshRenderer>();
    mr->SetMaterial(material);
    mr->SetModel(&GlyphModel(text, height));
    if (backing) {
        // A dark card behind the line, so that it reads over lava and sky alike.
        if (!card) {
            // As a child of the glyphs, the card scales and hides with them.
            engine::GameObject* back = engine::GameObject::Create("Card", glyphs.get());
            card = &back->transform();
            auto* r = back->AddComponent<engine::MeshRenderer>();
            r->castShadow = false;
            r->receiveShadow = false;
            r->SetMaterial(backing);
        }
        card->SetLocalPosition({0, 0, 0.12f * height});
        card->SetLocalScale({LineWidth(text, height) + 0.5f * height, 1.5f * height, 0.06f * height});
    }
    glyphs->gameObject().SetActive(!text.empty());
    popped = false;
}

void TrackNumber::Update() {
    if (stateSeen) return;
    stateSeen = true;
    // A level set up anew (the finish is reused from level to level) shows its numbers again.
    if (popped && PlayState::Is(GameState::None)) {
        // A tween still running would overwrite the scale set below.
        popTween.Kill();
        if (glyphs) {
            glyphs->SetLocalScale(engine::Vector3::one());
            glyphs->gameObject().SetActive(!text.empty());
        }
        popped = false;
    }
}

void TrackNumber::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() == Tessaly::Pendlow::Tag::TAG_PLAYER) Pop();
}

void TrackNumber::Pop() {
    if (popped || !glyphs) return;
    popped = true;
    popTween.Kill();
    engine::Transform& g = *glyphs;
    // The object may be gone when a tween completes, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<engine::GameObject> go(&g.gameObject());
    popTween = engine::Tween::Scale(g, 1.7f, 0.12f).SetEase(engine::Ease::OutQuad).OnComplete([go] {
        if (go) engine::Tween::Scale(go->transform(), 0.0f, 0.16f).SetEase(engine::Ease::InQuad).OnComplete([go] {
            if (go) go->SetActive(false);
        });
    });
}
