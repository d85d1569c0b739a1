/*
 * Turns a template into a square icon with transparency. A call to Render builds a world of its
 * own, puts the copied template or the "nothing" sign in it, and runs a frame before measuring
 * what is drawn as a world-space box. That box places the camera, and the scene is then drawn over
 * black and over white. The two pictures are combined into colour and coverage while every 2 by 2
 * block shrinks to one icon pixel. The offscreen context and the renderer are made once in Create
 * and serve all later calls.
 */
#include "IconRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

namespace iconrender {

namespace {

// Twice the icon size each way, so the final loop can average exactly four rendered pixels into
// one: 256 down to 128.
constexpr int RENDER_SIZE = IconRenderer::ICON_SIZE * 2;

// Starts inside out, with min at the largest float and max at the lowest, so the first point added
// replaces both. Until then the extremes are meaningless and `empty` must be checked before they
// are used.
struct Box {
    engine::Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::max()};
    engine::Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                        -std::numeric_limits<float>::max()};
    bool empty = true;
    void Add(engine::Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        empty = false;
    }
};

// Half extents of a primitive in its own space.
engine::Vector3 HalfExtents(engine::PrimitiveType p) {
    switch (p) {
        case engine::PrimitiveType::Plane:
            return {5, 0, 5};
        case engine::PrimitiveType::Quad:
            return {0.5f, 0.5f, 0};
        case engine::PrimitiveType::Cylinder:
            return {0.5f, 1, 0.5f};
        default:
            return {0.5f, 0.5f, 0.5f};
    }
}

// The bits of i choose the sign on each axis: i = 5 gives (+x, -y, +z). All eight corners are
// transformed because under a rotation any of them can become the outermost one.
void AddShape(Box& box, const engine::Matrix4x4& m, engine::PrimitiveType p) {
    const engine::Vector3 h = HalfExtents(p);
    for (int i = 0; i < 8; ++i)
        box.Add(m.MultiplyPoint3x4({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
}

// What the copy draws, in world space.
Box BoundsOf(engine::GameObject& go) {
    Box box;
    std::vector<engine::MeshRenderer*> renderers;
    go.GetComponentsInChildren(renderers);
    for (engine::MeshRenderer* r : renderers) {
        const engine::Transform& t = r->transform();
        // LossyScale takes in the scale of the parents, so nested objects are measured at the size
        // they have in the world.
        const engine::Matrix4x4 world = engine::Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        // A model takes precedence over the renderer's own mesh. Its parts are placed relative to
        // the object, so the part's matrix stands on the right and is applied first.
        if (r->GetModel()) {
            for (const engine::ModelPart& part : r->GetModel()->parts)
                AddShape(box, world * engine::Matrix4x4::TRS(part.position, part.rotation, part.scale), part.primitive);
        } else {
            AddShape(box, world, r->GetMesh());
        }
    }
    return box;
}

// A red disc crossed by a white bar: the entry that wears nothing.
void MakeNothingSign(std::vector<engine::Material>& materials) {
    // Sized once before any address is taken: the renderers below keep pointers to the elements,
    // and a later growth of the vector would move them.
    materials.resize(2);
    materials[0].color = {0.9f, 0.25f, 0.25f, 1};
    materials[0].shader = engine::ShaderKind::Unlit;
    materials[1].color = engine::Color::white();
    materials[1].shader = engine::ShaderKind::Unlit;
    auto* disc = engine::GameObject::Create("Disc");
    // Turned so that the cylinder's axis lies along z and its round face looks at the camera,
    // which Render puts on the -z side for this sign. Its half thickness is 1 * 0.05, so the near
    // face is at z = -0.05 and the bar's centre at -0.1 lies in front of it.
    disc->transform().SetEulerAngles({90, 0, 0});
    disc->transform().SetLocalScale({1, 0.05f, 1});
    auto* discMesh = disc->AddComponent<engine::MeshRenderer>();
    discMesh->SetMesh(engine::PrimitiveType::Cylinder);
    discMesh->material = &materials[0];
    auto* bar = engine::GameObject::Create("Bar");
    bar->transform().SetPosition({0, 0, -0.1f});
    bar->transform().SetEulerAngles({0, 0, 45});
    bar->transform().SetLocalScale({0.75f, 0.16f, 0.05f});
    bar->AddComponent<engine::MeshRenderer>()->material = &materials[1];
}

// Where the camera looks from: characters and hats from the front (their forward is +z) and a
// little above; cubes from a corner so that three faces show.
engine::Vector3 ViewDirection(Framing framing) {
    switch (framing) {
        case Framing::Cube:
            return engine::Vector3{0.8f, 0.75f, 1}.Normalized();
        case Framing::Hat:
            return engine::Vector3{0.45f, 0.6f, 1}.Normalized();
        default:
            return engine::Vector3{0.35f, 0.25f, 1}.Normalized();
    }
}

engine::platform::Image DrawOver(engine::Renderer& renderer, engine::platform::OffscreenContext& context,
                                 engine::Camera& camera, engine::Color background) {
    camera.backgroundColor = background;
    renderer.Render(RENDER_SIZE, RENDER_SIZE, context.Framebuffer());
    return context.ReadPixels();
}

}  // namespace

std::unique_ptr<IconRenderer> IconRenderer::Create(std::string* why) {
    auto context = engine::platform::OffscreenContext::Create(RENDER_SIZE, RENDER_SIZE, why);
    if (!context) return nullptr;
    // The constructor is private, out of reach of make_unique, hence the plain new.
    std::unique_ptr<IconRenderer> r(new IconRenderer());
    r->context_ = std::move(context);
    r->renderer_ = std::make_unique<engine::Renderer>();
    return r;
}

std::optional<engine::platform::Image> IconRenderer::Render(const engine::Template* prefab, Framing framing) {
    engine::Runtime rt;
    rt.SetScreenSize(RENDER_SIZE, RENDER_SIZE);
    engine::QualitySettings::SetQualityLevel(0);
    std::vector<engine::Material> materials;
    engine::GameObject* item = prefab ? engine::Instantiate(*prefab) : nullptr;
    if (!prefab) MakeNothingSign(materials);
    // The box is measured after this frame, so it describes the objects as their first update
    // leaves them.
    rt.Frame(1.0f / 60);

    Box box;
    if (item) {
        box = BoundsOf(*item);
    } else {
        for (engine::GameObject* root : rt.ActiveScene()->RootObjects()) {
            // The sign has no single root, so the boxes of the scene's roots are merged. An empty
            // one is skipped, since its inside-out extremes would stretch the total to the limits
            // of float.
            Box b = BoundsOf(*root);
            if (!b.empty) box.Add(b.min), box.Add(b.max);
        }
    }
    if (box.empty) return std::nullopt;

    const engine::Vector3 centre = (box.min + box.max) * 0.5f;
    // Half the diagonal is the radius of a sphere around the box, so the item fits the view from
    // whichever direction it is seen.
    const float radius = (box.max - box.min).Magnitude() * 0.5f;
    auto* camGo = engine::GameObject::Create("Icon Camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 30;
    // A sphere touches the edges of the view at radius / sin(half angle), and 1.05 leaves a small
    // margin. A unit cube has radius 0.866, which gives 0.866 / sin(15°) * 1.05, about 3.51.
    const float distance = radius / std::sin(camera->fieldOfView * 0.5f * 3.14159265f / 180) * 1.05f;
    const engine::Vector3 dir = prefab ? ViewDirection(framing) : engine::Vector3{0, 0, -1};
    camGo->transform().SetPosition(centre + dir * distance);
    camGo->transform().SetRotation(engine::Quaternion::LookRotation(dir * -1.0f, engine::Vector3::up()));
    // The clip planes lie two radii either side of the centre, about 1.78 and 5.25 for that cube.
    // The floor of 0.01 keeps the near plane positive for tiny items.
    camera->nearClipPlane = std::max(0.01f, distance - radius * 2);
    camera->farClipPlane = distance + radius * 2;
    auto* sun = engine::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({45, -30, 0});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    rt.Frame(1.0f / 60);

    // No frame runs between the two draws, so they differ in the background alone, which the
    // coverage calculation relies on.
    const engine::platform::Image black = DrawOver(*renderer_, *context_, *camera, engine::Color::black());
    const engine::platform::Image white = DrawOver(*renderer_, *context_, *camera, engine::Color::white());
    // Over black a pixel shows c*a, over white c*a + (1 - a): the difference gives the coverage.
    engine::platform::Image icon{ICON_SIZE, ICON_SIZE, std::vector<uint8_t>(ICON_SIZE * ICON_SIZE * 4)};
    for (int y = 0; y < ICON_SIZE; ++y)
        for (int x = 0; x < ICON_SIZE; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* b = black.At(2 * x + dx, 2 * y + dy);
                    const uint8_t* w = white.At(2 * x + dx, 2 * y + dy);
                    // Green stands for all three channels. Equal values mean full coverage, 0
                    // against 255 means none, and 72 against 200 gives 1 - 128 / 255, about 0.5.
                    // The clamp below absorbs small deviations.
                    const float alpha = 1 - (float(w[1]) - float(b[1])) / 255;
                    for (int c = 0; c < 3; ++c) sum[c] += b[c];
                    sum[3] += std::clamp(alpha, 0.0f, 1.0f) * 255;
                }
            uint8_t* out = &icon.rgba[(static_cast<size_t>(y) * ICON_SIZE + x) * 4];
            // Mean coverage of the block, from 0 to 255. Dividing the mean colour by it keeps
            // edges from darkening: a mean of 60 at coverage 120 becomes 60 * 255 / 120 = 127.5,
            // stored as 128. With no coverage the colour is 0, which avoids a division by zero.
            const float a = sum[3] / 4;
            // Colours are stored unpremultiplied: the black render is colour times coverage.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(a > 0 ? std::clamp(sum[c] / 4 * 255 / a, 0.0f, 255.0f) + 0.5f : 0);
            out[3] = static_cast<uint8_t>(a + 0.5f);
        }
    return icon;
}

}  // namespace iconrender
