/*
 * Draws instanced cubes with plain OpenGL ES 3 calls into an offscreen framebuffer, so that the
 * time of a frame can be taken around one call. The constructor builds the program, one cube mesh,
 * the vertex array and the framebuffer, but leaves the instance buffer without storage. Frame has
 * Layout fill that buffer and the camera matrix when the cube count differs from the last one,
 * then sets its GL state, clears, draws and waits. The same context must be current from
 * construction to destruction, since the object holds nothing but GL names and the numbers that go
 * with them.
 */
#include "CubeBaseline.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace drawbench {
namespace {

// The text starts right after the opening bracket because #version must come before anything else
// in the shader. Cubes are moved and scaled evenly but not turned, so the normal needs no matrix.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace;  // centre, size
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
    vNormal = aNormal;
    gl_Position = uViewProj * vec4(aPlace.xyz + aPosition * aPlace.w, 1.0);
}
)";

// The 0.35 is what a face turned from the light still gets. The light leans towards -z, the
// camera's side: a top face comes to about 0.35 + 0.75 * 0.8 = 0.95, a near face to about 0.69.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, normalize(vec3(0.4, 0.8, -0.45))), 0.0);
    oColor = vec4(vec3(0.95, 0.55, 0.2) * (0.35 + 0.75 * diffuse), 1.0);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("cube baseline shader: ") + log);
    }
    return s;
}

// Column-major 4x4 products and the two matrices a camera needs.
void Multiply(const float* a, const float* b, float* out) {
    // Computes a * b, so b acts first on a vector. `out` must not overlap a or b, whose elements
    // are still read while it is written.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

// `eye` and `at` must differ, and not only in height: either length below would otherwise be zero
// and the divisions would fill the matrix with NaN or infinity.
void LookAt(const float eye[3], const float at[3], float* out) {
    float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    float l = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& v : f) v /= l;
    // Right = forward x up, up = right x forward (right-handed, as GL's clip space is).
    float r[3] = {-f[2], 0, f[0]};
    // With up taken as +y, the cross product is as long as the horizontal part of f, hence shorter
    // than 1 for a tilted view. The up vector needs no such step, being the product of two
    // perpendicular unit vectors.
    l = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= l, r[2] /= l;
    float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    // Into a view that looks down -z.
    const float m[16] = {r[0], u[0], -f[0], 0, r[1], u[1], -f[1], 0, r[2], u[2], -f[2], 0,
                         -(r[0] * eye[0] + r[1] * eye[1] + r[2] * eye[2]),
                         -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                         f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2], 1};
    for (int i = 0; i < 16; ++i) out[i] = m[i];
}

// fovY is the full vertical angle in degrees; n and f are positive distances. A point at view z =
// -n lands on depth -1 and one at -f on +1.
void Perspective(float fovY, float aspect, float n, float f, float* out) {
    const float t = 1.0f / std::tan(fovY * 0.5f * 3.14159265f / 180.0f);
    for (int i = 0; i < 16; ++i) out[i] = 0;
    out[0] = t / aspect;
    out[5] = t;
    out[10] = (f + n) / (n - f);
    // Copies -z into w, so the division by w shrinks things with distance.
    out[11] = -1;
    out[14] = 2 * f * n / (n - f);
}

}  // namespace

CubeBaseline::CubeBaseline(int width, int height) : width_(width), height_(height) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is merely marked here; GL frees it once the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    viewProj_ = glGetUniformLocation(program_, "uViewProj");

    // A unit cube: four corners and one normal per face, counter-clockwise seen from outside.
    std::vector<float> v;
    std::vector<GLushort> idx;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            float n[3] = {0, 0, 0};
            n[axis] = static_cast<float>(sign);
            // Taken in cyclic order, a cross b points along +axis, so the corners below run
            // counter-clockwise seen from there.
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            // Six floats make a vertex, so base goes 0, 4, 8 up to 20. Faces share no corners
            // because their normals differ.
            const GLushort base = static_cast<GLushort>(v.size() / 6);
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                float p[3];
                p[axis] = 0.5f * static_cast<float>(sign);
                // Mirroring one coordinate on the negative faces reverses the winding, which keeps
                // them counter-clockwise from outside. Without it back-face culling would drop
                // them.
                p[a] = 0.5f * c[0] * static_cast<float>(sign);
                p[b] = 0.5f * c[1];
                v.insert(v.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
            }
            idx.insert(idx.end(), {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2), base,
                                   static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)});
        }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &instances_);
    // The vertex array records the index buffer and, at each pointer call, the array buffer bound
    // at that moment, so each buffer has to be bound before its pointers are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLushort)), idx.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Steps aPlace once per cube instead of once per vertex.
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cube baseline: incomplete framebuffer");
}

CubeBaseline::~CubeBaseline() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
    const GLuint buffers[] = {vbo_, ibo_, instances_};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// For 600 cubes side is ceil(24.49) = 25 and extent 50: x runs from -24 to 24, and 24 rows run
// from z 0 to 46. A count of 0 still gives side 1, so the camera stays valid.
void CubeBaseline::Layout(int count) {
    // A field `side` cubes wide, one cube of gap between neighbours, seen from above its near edge.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    std::vector<float> places;
    places.reserve(static_cast<size_t>(count + 1) * 4);
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i % side) - (side - 1) * 0.5f) * 2.0f;
        const float z = static_cast<float>(i / side) * 2.0f;
        places.insert(places.end(), {x, 0.5f, z, 1.0f});
    }
    // One more copy, the floor: a cube so large that its top and far side fill the screen behind
    // the field; drawn only when asked for.
    const float extent = static_cast<float>(side) * 2.0f;
    // Its top lies at -50 * extent + 50 * extent = 0, level with the cubes' undersides. It must
    // stay last, as Frame reaches it by drawing one instance more.
    places.insert(places.end(), {0.0f, -50.0f * extent, 0.0f, 100.0f * extent});
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(places.size() * sizeof(float)), places.data(),
                 GL_STATIC_DRAW);
    const float eye[3] = {0, extent * 0.55f, -extent * 0.25f}, at[3] = {0, 0, extent * 0.45f};
    float view[16], proj[16];
    LookAt(eye, at, view);
    // Far enough for the floor's far side.
    Perspective(60, static_cast<float>(width_) / static_cast<float>(height_), 0.3f, extent * 400, proj);
    Multiply(proj, view, matrix_);
    laidOut_ = count;
}

void CubeBaseline::Frame(int count, Way way) {
    if (count != laidOut_) Layout(count);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // State is set anew every frame because other code may draw in the same context. Scissoring
    // off and depth writes on must precede the clear, which obeys both.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glClearColor(0.55f, 0.76f, 0.96f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, matrix_);
    glBindVertexArray(vao_);
    if (way == Way::InTwoPasses) {
        const int half = count / 2;
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, half);
        glFlush();
        // The other half: the copies from `half` on.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Moves the start of the instance data, as ES 3.0 draws have no first-instance argument.
        // With 7 cubes half is 3, the offset 48 bytes, and the second pass draws 4.
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(half * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, count - half);
        // The vertex array would keep the shifted pointer, and the next frame would start at the
        // wrong cube.
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, count + (way == Way::OnAFloor ? 1 : 0));
    }
    glBindVertexArray(0);
    glFinish();
}

void CubeBaseline::EmptyPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, 4, 4);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so it is the scissor that holds the clear to 16 pixels. It is
    // switched off again afterwards so that it can't clip later drawing.
    glScissor(0, 0, 4, 4);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glFinish();
}

}  // namespace drawbench
