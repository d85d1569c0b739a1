// The renderer's effects around the meshes: the sky, the blob shadows and the skid-mark trails.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

using Box = Renderer::Box;

// A blob fades out as its caster rises above the surface, gone this high up.
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowAlpha = 0.42f;
// How far below a caster's bottom a surface may still catch its blob (a cube resting on the road
// touches it; one sunk a hair into it too).
constexpr float kTouching = 0.05f;
// Surfaces are filed in squares of the ground this wide; one wider than kMaxCells squares (a
// ground plane under everything) is kept aside and asked by every caster.
constexpr float kCell = 8.0f;
constexpr int kMaxCells = 64;

int64_t CellKey(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
int CellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

}  // namespace

bool Renderer::SkyOnlyAboveHorizon(const RenderSettings& s) {
    // Below the horizon a fogged plain sky is the fog's colour and nothing else.
    return s.skybox && s.fog && !s.skybox->mainTexture;
}

void Renderer::DrawSky(const Frame& f) {
    const Material& m = *f.settings.skybox;
    const Vector3 right = f.cameraRight * (f.tanHalfFov * f.aspect), up = f.cameraUp * f.tanHalfFov;
    // The screen as a fan of corners in clip space; where only the fog's colour would be drawn
    // (the frame was cleared to it) the fan is cut at the horizon, the line where the view
    // direction turns level, and often nothing of the sky is left to draw.
    const float square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    float corners[5][2];
    int count = 0;
    if (!SkyOnlyAboveHorizon(f.settings)) {
        std::copy(&square[0][0], &square[0][0] + 8, &corners[0][0]);
        count = 4;
    } else {
        auto height = [&](const float* p) { return f.cameraForward.y + p[0] * right.y + p[1] * up.y; };
        for (int i = 0; i < 4; ++i) {
            const float *a = square[i], *b = square[(i + 1) % 4];
            const float ha = height(a), hb = height(b);
            if (ha > 0) std::copy(a, a + 2, corners[count++]);
            if ((ha > 0) != (hb > 0)) {
                const float t = ha / (ha - hb);
                corners[count][0] = a[0] + (b[0] - a[0]) * t;
                corners[count][1] = a[1] + (b[1] - a[1]) * t;
                ++count;
            }
        }
    }
    if (count < 3) return;
    const GLuint picture = textures_->Get(m.mainTexture);
    ShaderProgram& sky = *skyPrograms_[(f.quality >= 2 ? 2u : 0u) + (m.mainTexture ? 1u : 0u)];
    sky.Use();
    glUniform2fv(sky.Uniform("uCorners"), count, &corners[0][0]);
    glUniform3f(sky.Uniform("uForward"), f.cameraForward.x, f.cameraForward.y, f.cameraForward.z);
    glUniform3f(sky.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(sky.Uniform("uUp"), up.x, up.y, up.z);
    glUniform4f(sky.Uniform("uHorizon"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(sky.Uniform("uZenith"), m.emission.r, m.emission.g, m.emission.b);
    glUniform1i(sky.Uniform("uTexture"), 0);
    SetSceneUniforms(sky, f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    // On the far plane: only the pixels that kept the cleared depth are drawn.
    ApplyPassState(passes::kSky);
    glBindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLE_FAN, 0, count);
}

void Renderer::DrawShadows(const Frame& f) {
    // The surfaces (gathered with the meshes: every visible renderer that takes blobs, casters
    // included, so that the rider's blob lies on the top cube of its stack and a loose cube's on
    // the road) filed by the squares of ground their tops cover. Over a hole there is no surface,
    // and no blob.
    cells_.clear();
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        const Box& b = surfaces_[i].box;
        const int x0 = CellOf(b.min.x), x1 = CellOf(b.max.x), z0 = CellOf(b.min.z), z1 = CellOf(b.max.z);
        const int s = static_cast<int>(i);
        if (static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells) {
            cells_.push_back({INT64_MIN, s});
            continue;
        }
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) cells_.push_back({CellKey(x, z), s});
    }
    std::sort(cells_.begin(), cells_.end());
    const auto wide = std::upper_bound(cells_.begin(), cells_.end(), SurfaceCell{INT64_MIN, INT32_MAX});
    instanceData_.clear();
    for (const Caster& c : casters_) {
        const Box& box = c.box;
        const float cx = (box.min.x + box.max.x) * 0.5f, cz = (box.min.z + box.max.z) * 0.5f;
        const float radius = std::max(box.max.x - box.min.x, box.max.z - box.min.z) * 0.5f * 1.35f;
        // Out of view, with all the ground its blob could lie on, casts nothing to draw.
        Box reach = box;
        reach.min = {cx - radius, box.min.y - kShadowFadeHeight, cz - radius};
        reach.max.x = std::max(reach.max.x, cx + radius);
        reach.max.z = std::max(reach.max.z, cz + radius);
        if (!f.view.Sees(reach)) continue;
        const Caster* below = nullptr;
        auto consider = [&](const SurfaceCell& sc) {
            const Caster& s = surfaces_[static_cast<size_t>(sc.surface)];
            if (s.owner == c.owner || s.box.max.y > box.min.y + kTouching) return;
            if (cx < s.box.min.x || cx > s.box.max.x || cz < s.box.min.z || cz > s.box.max.z) return;
            // The highest top below the caster; of equal tops, the one gathered first.
            if (!below || s.box.max.y > below->box.max.y || (s.box.max.y == below->box.max.y && &s < below)) below = &s;
        };
        std::for_each(cells_.begin(), wide, consider);
        const int64_t key = CellKey(CellOf(cx), CellOf(cz));
        const auto run = std::equal_range(wide, cells_.end(), SurfaceCell{key, 0},
                                          [](const SurfaceCell& a, const SurfaceCell& b) { return a.cell < b.cell; });
        std::for_each(run.first, run.second, consider);
        if (!below) continue;
        const float ground = below->box.max.y;
        const float height = std::max(0.0f, box.min.y - ground);
        const float alpha = kShadowAlpha * (1 - std::min(1.0f, height / kShadowFadeHeight));
        if (alpha <= 0.01f) continue;
        const Box& top = below->box;
        const float blob[9] = {cx, ground + 0.01f, cz, radius, alpha, top.min.x, top.min.z, top.max.x, top.max.z};
        instanceData_.insert(instanceData_.end(), blob, blob + 9);
    }
    const auto count = static_cast<GLsizei>(instanceData_.size() / 9);
    if (count == 0) return;
    shadow_->Use();
    glUniformMatrix4fv(shadow_->Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
    // The high quality blurs the blob's edge over most of its radius; the low one keeps it firm.
    glUniform1f(shadow_->Uniform("uSoftness"), f.quality >= 2 ? 0.75f : 0.2f);
    SetSceneUniforms(*shadow_, f);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    ApplyPassState(passes::kShadows);
    gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    stats_.shadows = count;
}

void Renderer::DrawTrails(const RenderWorld& world, const Frame& f) {
    std::vector<SkidMarks::StripVertex>& strip = stripVertices_;
    for (const SkidMarks* trail : world.Trails()) {
        strip.clear();
        trail->BuildStrip(strip);
        if (strip.empty()) continue;
        strip_->Use();
        glUniformMatrix4fv(strip_->Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
        glUniform4f(strip_->Uniform("uColor"), trail->color.r, trail->color.g, trail->color.b, trail->color.a);
        SetSceneUniforms(*strip_, f);
        glBindVertexArray(stripVao_);
        glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(SkidMarks::StripVertex)),
                     strip.data(), GL_STREAM_DRAW);
        ApplyPassState(passes::kTrails);
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strip.size()));
        stats_.trailSegments += static_cast<int>(strip.size() / 6);
    }
}

}  // namespace engine
