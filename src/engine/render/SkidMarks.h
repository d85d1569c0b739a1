#pragma once
// The trail the cube stack leaves on the road: marks added one after the other form a flat strip
// that lies on the surface. The oldest marks give way once the trail is full.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace engine {

class RenderWorld;

class SkidMarks : public Behaviour {
    ENGINE_TYPE(SkidMarks);

public:
    struct Mark {
        Vector3 position;
        Vector3 normal;
        Vector3 side;       ///< half the trail's width, across the direction of travel
        int previous = -1;  ///< the mark this one continues, or -1 where a strip begins
        uint64_t serial = 0;
        uint64_t previousSerial = 0;
    };
    struct StripVertex {
        Vector3 position;
        float alongTrail;  ///< 0 at the older end of a segment, 1 at the newer
    };

    /// Adds a mark at `position` on a surface facing `normal`, continuing the strip from the mark
    /// at `lastIndex` (-1, or a mark that has since given way, starts a new strip). Returns the
    /// new mark's index, to pass as `lastIndex` next time.
    int AddSkidMark(Vector3 position, Vector3 normal, int lastIndex);
    /// Forgets every mark.
    void Clear();

    const std::vector<Mark>& Marks() const { return marks_; }
    /// Whether the mark at `index` joins its predecessor with a piece of strip.
    bool Continues(int index) const;
    /// Two triangles per joined pair of marks, lifted a little off the surface.
    void BuildStrip(std::vector<StripVertex>& out) const;

    /// The colour of the whole trail (the shop's cube choice changes it).
    Color color{0.1f, 0.1f, 0.1f, 0.6f};
    float width = 0.9f;
    /// How many marks the trail keeps; set before the first mark.
    int maxMarks = 1024;

    void OnEnable() override;
    void OnDisable() override;
    ~SkidMarks() override;

private:
    std::vector<Mark> marks_;
    int next_ = 0;
    uint64_t serial_ = 0;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
