// The renderer's effects around the meshes: the sky, the blob shadows and the skid-mark trails.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkidMarks.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

struct Box {
    Vector3 min, max;
    bool empty = true;
    void Add(const Box& o) {
        if (o.empty) return;
        if (empty) {
            *this = o;
            return;
        }
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], o.min[k]);
            max[k] = std::max(max[k], o.max[k]);
        }
    }
};

Box Transformed(const MeshData& mesh, const Matrix4x4& m) {
    Vector3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f, e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vector3 wc = m.MultiplyPoint3x4(c);
    Vector3 we;
    for (int r = 0; r < 3; ++r)
        we[r] = std::fabs(m.At(r, 0)) * e.x + std::fabs(m.At(r, 1)) * e.y + std::fabs(m.At(r, 2)) * e.z;
    return {wc - we, wc + we, false};
}

Box WorldBounds(const MeshRenderer& r) {
    const Matrix4x4 model = r.transform().LocalToWorldMatrix();
    if (!r.model) return Transformed(MeshData::Primitive(r.mesh), model);
    Box b;
    for (const ModelPart& p : r.model->parts)
        b.Add(Transformed(MeshData::Primitive(p.primitive), model * Matrix4x4::TRS(p.position, p.rotation, p.scale)));
    return b;
}

void SetFog(ShaderProgram& s, const RenderSettings& rs) {
    glUniform1i(s.Uniform("uFog"), rs.fog ? 1 : 0);
    glUniform3f(s.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glUniform2f(s.Uniform("uFogRange"), rs.fogStart, rs.fogEnd);
}

// A blob fades out as its caster rises above the surface, gone this high up.
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowAlpha = 0.42f;
// How far below a caster's bottom a surface may still catch its blob (a cube resting on the road
// touches it; one sunk a hair into it too).
constexpr float kTouching = 0.05f;

}  // namespace

void Renderer::DrawSky(const Frame& f) {
    const Material& m = *f.settings.skybox;
    sky_->Use();
    Vector3 right = f.cameraRight * (f.tanHalfFov * f.aspect), up = f.cameraUp * f.tanHalfFov;
    glUniform3f(sky_->Uniform("uForward"), f.cameraForward.x, f.cameraForward.y, f.cameraForward.z);
    glUniform3f(sky_->Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(sky_->Uniform("uUp"), up.x, up.y, up.z);
    glUniform4f(sky_->Uniform("uHorizon"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(sky_->Uniform("uZenith"), m.emission.r, m.emission.g, m.emission.b);
    glUniform1i(sky_->Uniform("uTextured"), m.mainTexture ? 1 : 0);
    glUniform1i(sky_->Uniform("uTexture"), 0);
    SetFog(*sky_, f.settings);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(m.mainTexture));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::DrawShadows(const RenderWorld& world, const Frame& f) {
    // Surfaces first: every opaque renderer that takes blobs, casters included, so that the
    // rider's blob lies on the top cube of its stack and a loose cube's on the road. Over a hole
    // there is no surface, and no blob.
    struct Surface {
        Box box;
        const MeshRenderer* owner;
    };
    std::vector<Surface> surfaces;
    std::vector<std::pair<Box, const MeshRenderer*>> casters;
    for (const MeshRenderer* r : world.Renderers()) {
        if (!r->castShadow && !r->receiveShadow) continue;
        Box b = WorldBounds(*r);
        if (b.empty) continue;
        if (r->receiveShadow) surfaces.push_back({b, r});
        if (r->castShadow) casters.emplace_back(b, r);
    }
    instanceData_.clear();
    for (const auto& [box, owner] : casters) {
        const float cx = (box.min.x + box.max.x) * 0.5f, cz = (box.min.z + box.max.z) * 0.5f;
        const Surface* below = nullptr;
        for (const Surface& s : surfaces) {
            if (s.owner == owner || s.box.max.y > box.min.y + kTouching) continue;
            if (cx < s.box.min.x || cx > s.box.max.x || cz < s.box.min.z || cz > s.box.max.z) continue;
            if (!below || s.box.max.y > below->box.max.y) below = &s;
        }
        if (!below) continue;
        const float ground = below->box.max.y;
        const float height = std::max(0.0f, box.min.y - ground);
        const float alpha = kShadowAlpha * (1 - std::min(1.0f, height / kShadowFadeHeight));
        if (alpha <= 0.01f) continue;
        const float radius = std::max(box.max.x - box.min.x, box.max.z - box.min.z) * 0.5f * 1.35f;
        const Box& top = below->box;
        instanceData_.insert(instanceData_.end(),
                             {cx, ground + 0.01f, cz, radius, alpha, top.min.x, top.min.z, top.max.x, top.max.z});
    }
    const auto count = static_cast<GLsizei>(instanceData_.size() / 9);
    if (count == 0) return;
    shadow_->Use();
    glUniformMatrix4fv(shadow_->Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
    // The high quality blurs the blob's edge over most of its radius; the low one keeps it firm.
    glUniform1f(shadow_->Uniform("uSoftness"), f.quality >= 2 ? 0.75f : 0.2f);
    glUniform3f(shadow_->Uniform("uCameraPosition"), f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    SetFog(*shadow_, f.settings);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
    stats_.shadows = count;
}

void Renderer::DrawTrails(const RenderWorld& world, const Frame& f) {
    std::vector<SkidMarks::StripVertex> strip;
    for (const SkidMarks* trail : world.Trails()) {
        strip.clear();
        trail->BuildStrip(strip);
        if (strip.empty()) continue;
        strip_->Use();
        glUniformMatrix4fv(strip_->Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
        glUniform4f(strip_->Uniform("uColor"), trail->color.r, trail->color.g, trail->color.b, trail->color.a);
        glUniform3f(strip_->Uniform("uCameraPosition"), f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
        SetFog(*strip_, f.settings);
        glBindVertexArray(stripVao_);
        glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(SkidMarks::StripVertex)),
                     strip.data(), GL_STREAM_DRAW);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -4);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strip.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        ++stats_.drawCalls;
        stats_.trailSegments += static_cast<int>(strip.size() / 6);
    }
}

}  // namespace engine
