/*
 * Builds the primitive shapes as indexed triangle meshes on first use and hands out shared
 * references to them. Each maker adds its vertices first, because AddTriangle reads their
 * positions and normals to settle the winding, and ComputeBounds runs once the vertices are
 * complete. The shapes are centred on the origin and one unit across, except for the plane, which
 * is 10 by 10, and the cylinder, which is 2 high.
 */
#include "engine/render/MeshData.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/Mathf.h"

namespace engine {
namespace {

// GL takes counter-clockwise triangles on screen as front faces. With the world left-handed, a
// triangle seen from outside is counter-clockwise when the cross product of its edges points
// away from the viewer, i.e. against the outward normal. Shapes are written in any order and
// turned the right way here, so no face of a cube can end up culled by a slip of the pen.
void AddTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    const MeshVertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
    // Only the direction matters, so the sum of the three normals is not normalized.
    Vector3 n = va.normal + vb.normal + vc.normal;
    Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // Both cylinder caps list their triangles in the same order, with a cross product pointing up:
    // the bottom cap's are kept and the top cap's are swapped.
    if (Vector3::Dot(face, n) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint16_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back({p, n, uv});
    // Indices are 16 bits wide, so a mesh can hold at most 65536 vertices.
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// A rectangle of the given centre, normal and half-extents along two axes.
void AddFace(MeshData& m, Vector3 centre, Vector3 normal, Vector3 right, Vector3 up) {
    uint16_t a = AddVertex(m, centre - right - up, normal, {0, 0});
    uint16_t b = AddVertex(m, centre + right - up, normal, {1, 0});
    uint16_t c = AddVertex(m, centre + right + up, normal, {1, 1});
    uint16_t d = AddVertex(m, centre - right + up, normal, {0, 1});
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

MeshData MakeCube() {
    MeshData m;
    const float h = 0.5f;
    // Faces share no vertices, since each corner needs a different normal per face: 24 vertices
    // and 36 indices, with hard edges.
    AddFace(m, {0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
    AddFace(m, {0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});
    AddFace(m, {h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});
    AddFace(m, {-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddFace(m, {0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});
    AddFace(m, {0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});
    return m;
}

MeshData MakePlane() {
    // Ten by ten cells so that fog and light vary across a long road piece.
    MeshData m;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            AddVertex(m, {x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / float(cells), z / float(cells)});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices lie row by row, 11 to a row, so at(2, 1) is 13.
            auto at = [&](int i, int j) { return static_cast<uint16_t>(j * (cells + 1) + i); };
            AddTriangle(m, at(x, z), at(x + 1, z), at(x + 1, z + 1));
            AddTriangle(m, at(x, z), at(x + 1, z + 1), at(x, z + 1));
        }
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    // Faces -z, towards a viewer looking along +z.
    AddFace(m, {0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    return m;
}

MeshData MakeCylinder(int sides) {
    MeshData m;
    const float r = 0.5f, h = 1.0f;
    // Runs one step past the last side: the final column repeats the first position with u = 1, so
    // the texture does not run backwards across the seam.
    for (int i = 0; i <= sides; ++i) {
        float a = i * 2 * Mathf::PI / sides;
        Vector3 n{std::sin(a), 0, std::cos(a)};
        AddVertex(m, {n.x * r, -h, n.z * r}, n, {i / float(sides), 0});
        AddVertex(m, {n.x * r, h, n.z * r}, n, {i / float(sides), 1});
    }
    for (int i = 0; i < sides; ++i) {
        // Each column holds a bottom vertex at 2i and a top one at 2i + 1.
        auto b = static_cast<uint16_t>(i * 2);
        AddTriangle(m, b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3));
        AddTriangle(m, b, static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 1));
    }
    // The caps need their own rim vertices, because their normals point straight up or down and
    // their texture is a disc around (0.5, 0.5).
    for (float y : {-h, h}) {
        Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        uint16_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        // Read after the centre is added, so it is the index of the first rim vertex.
        uint16_t first = static_cast<uint16_t>(m.vertices.size());
        for (int i = 0; i <= sides; ++i) {
            float a = i * 2 * Mathf::PI / sides;
            AddVertex(m, {std::sin(a) * r, y, std::cos(a) * r}, n,
                      {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int i = 0; i < sides; ++i)
            AddTriangle(m, centre, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
    }
    return m;
}

MeshData MakeSphere(int rings, int segments) {
    MeshData m;
    const float r = 0.5f;
    for (int j = 0; j <= rings; ++j) {
        float v = j / float(rings);
        float phi = v * Mathf::PI;
        for (int i = 0; i <= segments; ++i) {
            float u = i / float(segments);
            float theta = u * 2 * Mathf::PI;
            // Row 0 is the bottom pole, where phi = 0 gives y = -1, and v grows upwards. A pole
            // row repeats one point with a different u in each column.
            Vector3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
            AddVertex(m, n * r, n, {u, v});
        }
    }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            auto at = [&](int a, int b) { return static_cast<uint16_t>(b * (segments + 1) + a); };
            // At a pole one triangle of each cell would have two corners in the same place, so it
            // is skipped. With 16 rings and 24 segments, 720 triangles remain.
            if (j > 0) AddTriangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            if (j < rings - 1) AddTriangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return m;
}

void ComputeBounds(MeshData& m) {
    // Needs at least one vertex. Starting from a real position keeps the origin out of the box
    // unless the shape reaches it.
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const auto& v : m.vertices)
        for (int k = 0; k < 3; ++k) {
            m.boundsMin[k] = std::min(m.boundsMin[k], v.position[k]);
            m.boundsMax[k] = std::max(m.boundsMax[k], v.position[k]);
        }
}

}  // namespace

std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name) {
    // Compares with PrimitiveTypeName, so parsing and naming cannot drift apart. The match is
    // exact, including case.
    for (int i = 0; i < kPrimitiveCount; ++i)
        if (name == PrimitiveTypeName(static_cast<PrimitiveType>(i))) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

const char* PrimitiveTypeName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Sphere:
            return "Sphere";
    }
    // Reached only by a value outside the listed enumerators.
    return "Cube";
}

const MeshData& MeshData::Primitive(PrimitiveType type) {
    static const std::array<std::unique_ptr<MeshData>, kPrimitiveCount> shapes = [] {
        std::array<std::unique_ptr<MeshData>, kPrimitiveCount> s;
        // The slots must follow the enumerators' numeric values, because the lookup below indexes
        // with the cast type.
        s[0] = std::make_unique<MeshData>(MakeCube());
        s[1] = std::make_unique<MeshData>(MakePlane());
        s[2] = std::make_unique<MeshData>(MakeQuad());
        s[3] = std::make_unique<MeshData>(MakeCylinder(24));
        s[4] = std::make_unique<MeshData>(MakeSphere(16, 24));
        for (auto& m : s) ComputeBounds(*m);
        return s;
    }();
    return *shapes[static_cast<int>(type)];
}

const MeshData& MeshData::Distant(PrimitiveType type) {
    // Half the sides: a sphere a few dozen pixels across is as round with 12 as with 24.
    static const MeshData sphere = [] {
        MeshData m = MakeSphere(8, 12);
        ComputeBounds(m);
        return m;
    }();
    static const MeshData cylinder = [] {
        MeshData m = MakeCylinder(12);
        ComputeBounds(m);
        return m;
    }();
    // The coarse sphere has 9 x 13 = 117 vertices against 17 x 25 = 425 in the full one. Other
    // shapes have no coarse form and use the full mesh.
    if (type == PrimitiveType::Sphere) return sphere;
    if (type == PrimitiveType::Cylinder) return cylinder;
    return Primitive(type);
}

}  // namespace engine
