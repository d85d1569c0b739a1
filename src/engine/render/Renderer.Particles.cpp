// The renderer's particles: every live particle a camera-facing square, one instanced draw per
// picture and blend. Additive sparks need no order; covering particles (smoke, confetti) are
// drawn far to near within their draw. The high quality's halos around bright pieces are soft
// additive dots among them.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/particles/ParticleModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderPass.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

struct Sprite3D {
    const Texture2D* texture;
    bool additive;
    float depth;
    float data[8];  // centre, size, colour
};

// A particle fades in over its first moment (a tenth of its life, at most 0.08 s) and out over
// the last third of its life, so bursts neither pop in nor blink out.
float LifeFade(const Particle& p) {
    if (p.startLifetime <= 0) return 1;
    const float age = p.startLifetime - p.remainingLifetime;
    const float fadeIn = std::min(p.startLifetime * 0.1f, 0.08f);
    return std::clamp(std::min(age / fadeIn, p.remainingLifetime / (p.startLifetime * 0.33f)), 0.0f, 1.0f);
}

}  // namespace

void Renderer::DrawParticles(const Frame& f) {
    ParticleModule* module = Runtime::Current().Find<ParticleModule>();
    static thread_local std::vector<Sprite3D> sprites;
    sprites.clear();
    for (const Halo& h : halos_)
        sprites.push_back({nullptr,
                           true,
                           Vector3::Dot(h.centre - f.cameraPosition, f.cameraForward),
                           {h.centre.x, h.centre.y, h.centre.z, h.size, h.color.r, h.color.g, h.color.b, h.color.a}});
    stats_.halos = static_cast<int>(halos_.size());
    // A particle wholly outside the view is left out (the emitters of a long level are all
    // along it); one in the fog past its end still blends its fogged colour, so it stays.
    View sight = f.view;
    sight.farthest = 0;
    if (module)
        for (const auto& ref : module->Systems()) {
            const ParticleSystem* ps = ref.get();
            if (!ps || !ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            const bool local = ps->simulationSpace == ParticleSystem::SimulationSpace::Local;
            const Matrix4x4 toWorld = ps->transform().LocalToWorldMatrix();
            for (const Particle& p : ps->Particles()) {
                const Vector3 w = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
                const float a = p.color.a * LifeFade(p);
                if (a <= 0 || p.size <= 0) continue;
                const Vector3 reach{p.size, p.size, p.size};  // the square's corners lie within 0.71 of its size
                if (!sight.Sees({w - reach, w + reach, false})) continue;
                sprites.push_back({ps->texture,
                                   ps->additive,
                                   Vector3::Dot(w - f.cameraPosition, f.cameraForward),
                                   {w.x, w.y, w.z, p.size, p.color.r, p.color.g, p.color.b, a}});
            }
        }
    if (sprites.empty()) return;
    // Runs of one picture and blend; covering particles far to near inside their run.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite3D& a, const Sprite3D& b) {
        if (a.additive != b.additive) return !a.additive;
        if (a.texture != b.texture) return std::less<const Texture2D*>()(a.texture, b.texture);
        return a.depth > b.depth;
    });
    instanceData_.resize(sprites.size() * 8);
    for (size_t i = 0; i < sprites.size(); ++i) std::copy(sprites[i].data, sprites[i].data + 8, &instanceData_[i * 8]);

    // Soft dots and pictured particles each have a program: the one a run needs is set up for the
    // frame when it is first switched to.
    ShaderProgram* shader = nullptr;
    auto use = [&](ShaderProgram& s) {
        if (shader == &s) return;
        shader = &s;
        s.Use();
        glUniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
        glUniform3f(s.Uniform("uRight"), f.cameraRight.x, f.cameraRight.y, f.cameraRight.z);
        glUniform3f(s.Uniform("uUp"), f.cameraUp.x, f.cameraUp.y, f.cameraUp.z);
        glUniform1i(s.Uniform("uTexture"), 0);
        SetSceneUniforms(s, f);
    };
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    for (size_t start = 0; start < sprites.size();) {
        size_t end = start + 1;
        while (end < sprites.size() && sprites[end].texture == sprites[start].texture &&
               sprites[end].additive == sprites[start].additive)
            ++end;
        const bool additive = sprites[start].additive;
        ApplyPassState(additive ? passes::kGlow : passes::kParticles);
        use(*particlePrograms_[sprites[start].texture ? 1 : 0]);
        glUniform1i(shader->Uniform("uAdditive"), additive ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->Get(sprites[start].texture));
        for (GLuint a = 1; a <= 2; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                  reinterpret_cast<void*>((start * 8 + (a - 1) * 4) * sizeof(float)));
        gl::DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - start));
        start = end;
    }
    stats_.particles += static_cast<int>(sprites.size() - halos_.size());
}

}  // namespace engine
