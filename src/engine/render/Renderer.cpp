#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Application.h"
#include "engine/Mathf.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterPose.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayLayer.h"
#include "engine/render/PostProcess.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiOverlay.h"

namespace engine {
namespace {

constexpr GLuint kInstanceAttribute = 3;  // four columns of the model matrix: 3, 4, 5, 6

bool IsTransparent(const Material& m) { return m.shader == "Transparent" || m.color.a < 0.999f; }

// A transform that mirrors (an odd number of negative scales) has a negative determinant: its
// triangles wind the other way round on screen.
bool Mirrors(const Matrix4x4& m) {
    const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                      m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                      m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return det < 0;
}

}  // namespace

Renderer::Renderer() {
    textures_ = std::make_unique<TextureCache>();
    batch_ = std::make_unique<QuadBatch>(*textures_);
    post_ = std::make_unique<PostProcess>();
    mesh_ = std::make_unique<ShaderProgram>("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    sky_ = std::make_unique<ShaderProgram>("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    shadow_ = std::make_unique<ShaderProgram>("blob shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    strip_ = std::make_unique<ShaderProgram>("skid marks", shaders::kStripVertex, shaders::kStripFragment);
    particle_ = std::make_unique<ShaderProgram>("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    ui_ = std::make_unique<UiOverlay>();
    debug_ = std::make_unique<DebugOverlay>(stats_);
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);

    for (int i = 0; i < kPrimitiveCount; ++i) {
        const MeshData& data = MeshData::Primitive(static_cast<PrimitiveType>(i));
        GpuMesh& m = meshes_[static_cast<size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(kInstanceAttribute + c);
            glVertexAttribDivisor(kInstanceAttribute + c, 1);
        }
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }

    // Blob shadows: a unit square of corners, and per blob its centre, surface height, radius,
    // alpha and the rectangle of the surface's top.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowQuadVbo_);
    glGenBuffers(1, &shadowInstanceVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    const GLsizei blobStride = 9 * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, blobStride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, blobStride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, blobStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glVertexAttribDivisor(3, 1);

    glGenVertexArrays(1, &stripVao_);
    glGenBuffers(1, &stripVbo_);
    glBindVertexArray(stripVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);

    // Particles: the same unit square, and per particle its centre and size, then its colour.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleInstanceVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    const GLuint buffers[] = {instanceVbo_, shadowQuadVbo_, shadowInstanceVbo_, stripVbo_, particleInstanceVbo_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {emptyVao_, shadowVao_, stripVao_, particleVao_};
    glDeleteVertexArrays(4, arrays);
}

void Renderer::Render(int width, int height, GLuint framebuffer) {
    stats_ = {};
    width = std::max(1, width);
    height = std::max(1, height);
    Runtime& rt = Runtime::Current();
    RenderWorld& world = rt.Get<RenderWorld>();
    Camera* cam = Camera::main();

    Frame f;
    f.quality = QualitySettings::GetQualityLevel();
    if (Scene* active = rt.ActiveScene()) f.settings = active->Settings();
    const bool post = cam && cam->renderPostProcessing && f.quality >= 2;
    if (post)
        post_->Begin(width, height);
    else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
    }
    Color clear = cam ? cam->backgroundColor : Color::black();
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        const Transform& ct = cam->transform();
        f.cameraPosition = ct.Position();
        f.cameraForward = ct.Forward();
        f.cameraRight = ct.Right();
        f.cameraUp = ct.Up();
        f.aspect = static_cast<float>(width) / static_cast<float>(height);
        f.tanHalfFov = std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        f.viewProj = Matrix4x4::Perspective(cam->fieldOfView, f.aspect, cam->nearClipPlane, cam->farClipPlane) *
                     cam->WorldToCameraMatrix();
        const Light* sun = world.Lights().empty() ? nullptr : world.Lights().front();
        // Without a light in the scene, a sun from over the right shoulder keeps shapes readable.
        f.lightDirection = sun ? sun->Direction() : (Quaternion::Euler(50, -30, 0) * Vector3::forward()).Normalized();
        f.lightColor = sun ? sun->color * sun->intensity : Color::white();

        if (f.settings.skybox) DrawSky(f);
        GatherPoses();
        Gather(world, f);
        DrawBatches(opaque_, f, false);
        if (f.quality >= 1) DrawShadows(world, f);
        DrawTrails(world, f);
        std::sort(transparent_.begin(), transparent_.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        DrawBatches(transparent_, f, true);
        DrawParticles(f);
    }
    if (post) {
        post_->Finish(framebuffer);
        stats_.postProcessed = true;
    }
    DrawOverlays(world, width, height);
    stats_.drawCalls += batch_->DrawCalls();
    glBindVertexArray(0);
}

void Renderer::Gather(const RenderWorld& world, const Frame& f) {
    opaque_.clear();
    transparent_.clear();
    auto add = [&](int mesh, const Material* m, const Matrix4x4& model) {
        const Material* mat = m ? m : &defaultMaterial_;
        Vector3 p{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
        DrawItem item{mesh, mat, LookOf(*mat), model, Vector3::Dot(p - f.cameraPosition, f.cameraForward),
                      Mirrors(model)};
        (IsTransparent(*mat) ? transparent_ : opaque_).push_back(item);
    };
    for (const MeshRenderer* r : world.Renderers()) {
        Matrix4x4 model = r->transform().LocalToWorldMatrix();
        // A part of a posed character moves with it.
        if (!poses_.empty())
            for (const Transform* t = &r->transform(); t; t = t->Parent()) {
                auto pose = std::find_if(poses_.begin(), poses_.end(),
                                         [&](const auto& p) { return p.first == &t->gameObject(); });
                if (pose == poses_.end()) continue;
                model = pose->second * model;
                break;
            }
        if (r->model) {
            for (const ModelPart& part : r->model->parts)
                add(static_cast<int>(part.primitive), part.material ? part.material : r->material,
                    model * Matrix4x4::TRS(part.position, part.rotation, part.scale));
        } else {
            add(static_cast<int>(r->mesh), r->material, model);
        }
    }
    // Same shape and look side by side: each run is one instanced draw. Looks are numbered in
    // the order they were first drawn, not by address, so coplanar faces draw alike in every run.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.look != b.look) return a.look < b.look;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.depth < b.depth;
    });
}

int Renderer::LookOf(const Material& m) {
    auto known = lookOf_.find(&m);
    if (known != lookOf_.end() && looks_[static_cast<size_t>(known->second)].Matches(m)) return known->second;
    // Materials come and go over a long session (copies made per level); forget them now and then.
    // A material whose colour changes every frame makes a new look each time: start afresh then.
    if (lookOf_.size() > 4096 || looks_.size() > 1024) lookOf_.clear(), looks_.clear();
    int look = 0;
    while (look < static_cast<int>(looks_.size()) && !looks_[static_cast<size_t>(look)].Matches(m)) ++look;
    if (look == static_cast<int>(looks_.size())) looks_.push_back({m.color, m.emission, m.mainTexture, m.shader});
    lookOf_[&m] = look;
    return look;
}

void Renderer::BindMeshShader(const Frame& f) {
    mesh_->Use();
    glUniformMatrix4fv(mesh_->Uniform("uViewProj"), 1, GL_FALSE, f.viewProj.m);
    glUniform3f(mesh_->Uniform("uLightDirection"), f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
    glUniform3f(mesh_->Uniform("uLightColor"), f.lightColor.r, f.lightColor.g, f.lightColor.b);
    const Color amb = f.settings.ambientLight;
    glUniform3f(mesh_->Uniform("uAmbient"), amb.r, amb.g, amb.b);
    glUniform3f(mesh_->Uniform("uCameraPosition"), f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform1i(mesh_->Uniform("uSpecular"), f.quality >= 2 ? 1 : 0);
    glUniform3f(mesh_->Uniform("uFogColor"), f.settings.fogColor.r, f.settings.fogColor.g, f.settings.fogColor.b);
    glUniform2f(mesh_->Uniform("uFogRange"), f.settings.fogStart, f.settings.fogEnd);
    glUniform1i(mesh_->Uniform("uTexture"), 0);
}

void Renderer::SetMaterial(const Material& m, const Frame& f) {
    const bool sky = m.shader == "Sky";
    glUniform4f(mesh_->Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(mesh_->Uniform("uEmission"), m.emission.r, m.emission.g, m.emission.b);
    glUniform1i(mesh_->Uniform("uLit"), m.shader == "Unlit" || sky ? 0 : 1);
    glUniform1i(mesh_->Uniform("uFog"), f.settings.fog && !sky ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Get(m.mainTexture));
}

void Renderer::DrawBatches(std::vector<DrawItem>& items, const Frame& f, bool transparent) {
    if (items.empty()) return;
    instanceData_.resize(items.size() * 16);
    for (size_t i = 0; i < items.size(); ++i)
        std::copy(items[i].model.m, items[i].model.m + 16, &instanceData_[i * 16]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    BindMeshShader(f);
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        // Transparent items stay far to near: only neighbours in that order share a draw, and the
        // instances of one draw blend in their order.
        while (end < items.size() && items[end].mesh == items[start].mesh && items[end].look == items[start].look &&
               items[end].mirrored == items[start].mirrored)
            ++end;
        // Mirrored copies face the camera with their other winding; their normals are already
        // right (the inverse transpose of the model matrix turns them with the faces).
        glFrontFace(items[start].mirrored ? GL_CW : GL_CCW);
        const GpuMesh& m = meshes_[static_cast<size_t>(items[start].mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<void*>((start * 16 + c * 4) * sizeof(float)));
        SetMaterial(*items[start].material, f);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(end - start);
        start = end;
    }
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::GatherPoses() {
    poses_.clear();
    Runtime& rt = Runtime::Current();
    AnimatorModule* animators = rt.Find<AnimatorModule>();
    if (!animators) return;
    const float now = static_cast<float>(rt.TimeNow());
    for (const auto& ref : animators->Animators()) {
        const Animator* a = ref.get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        const CharacterPose pose = CharacterPose::Of(*a, now);
        if (pose.IsRest()) continue;
        // About the character's own pivot: into its space, pose, and back out.
        const Matrix4x4 toWorld = a->transform().LocalToWorldMatrix();
        poses_.emplace_back(&a->gameObject(), toWorld * pose.ToMatrix() * toWorld.Inverse());
    }
}

void Renderer::DrawOverlays(const RenderWorld& world, int width, int height) {
    std::vector<OverlayLayer*> layers = world.Overlays();
    layers.push_back(ui_.get());
    if (debugShown_) layers.push_back(debug_.get());
    std::stable_sort(layers.begin(), layers.end(), [](const OverlayLayer* a, const OverlayLayer* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
    batch_->Begin(width, height);
    for (OverlayLayer* l : layers) {
        l->DrawOverlay(*batch_, width, height);
        if (l == ui_.get()) stats_.uiItems = ui_->LastItemCount();
    }
    batch_->End();
}

}  // namespace engine
