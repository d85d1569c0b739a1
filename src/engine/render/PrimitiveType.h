#pragma once
// The built-in shapes every scene object can be drawn with: the cubes of the stack and the road,
// planes, quads, cylinders and spheres. Models are made of them.
#include <optional>
#include <string_view>

#include "engine/TypeRegistry.h"

namespace engine {

/// Cube: side 1, centred. Plane: 10 x 10 in x and z, facing up. Quad: 1 x 1 in x and y, facing
/// -z (toward a camera that looks along +z). Cylinder: radius 0.5, height 2 along y. Sphere:
/// radius 0.5.
enum class PrimitiveType { Cube, Plane, Quad, Cylinder, Sphere };
inline constexpr int kPrimitiveCount = 5;

/// "Cube", "Plane", "Quad", "Cylinder", "Sphere"; absent for anything else.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
const char* PrimitiveTypeName(PrimitiveType t);

/// Files name primitives by their names.
template <>
struct FieldIO<PrimitiveType> {
    static void Read(const Json& v, PrimitiveType& out, BuildContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a primitive name (Cube, Plane, Quad, Cylinder, Sphere)");
        auto t = ParsePrimitiveType(v.get<std::string>());
        if (!t) ctx.Fail("unknown primitive '" + v.get<std::string>() + "' (Cube, Plane, Quad, Cylinder, Sphere)");
        out = *t;
    }
};

}  // namespace engine
