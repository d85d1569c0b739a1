#pragma once
// Vertices and triangles of a shape on the CPU side: what the renderer uploads once per primitive.
#include <cstdint>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  ///< (0, 0) at the bottom-left of a face
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  ///< triangles, counter-clockwise seen from outside
    Vector3 boundsMin;
    Vector3 boundsMax;

    /// The shared shape of a primitive, made on first use.
    static const MeshData& Primitive(PrimitiveType type);
    /// The same shape with fewer triangles for where it is only a few dozen pixels across: the
    /// rounded primitives with half their sides; the flat ones are themselves.
    static const MeshData& Distant(PrimitiveType type);
};

}  // namespace engine
