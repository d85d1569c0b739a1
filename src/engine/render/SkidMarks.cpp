#include "engine/render/SkidMarks.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkidMarks, "SkidMarks") {
    type.Field("color", &SkidMarks::color).Field("width", &SkidMarks::width).Field("maxMarks", &SkidMarks::maxMarks);
}

namespace {
// The strip floats this far above the road so that it never flickers into it.
constexpr float kLift = 0.02f;
}  // namespace

int SkidMarks::AddSkidMark(Vector3 position, Vector3 normal, int lastIndex) {
    const int capacity = std::max(2, maxMarks);
    if (marks_.empty()) marks_.reserve(static_cast<size_t>(capacity));
    Mark m;
    m.position = position;
    m.normal = normal.SqrMagnitude() > 0 ? normal.Normalized() : Vector3::up();
    m.serial = ++serial_;
    const int index = next_;
    // The predecessor must still be the mark the caller knew, and not the slot being reused.
    if (lastIndex >= 0 && lastIndex < static_cast<int>(marks_.size()) && lastIndex != index) {
        Mark& prev = marks_[static_cast<size_t>(lastIndex)];
        Vector3 along = position - prev.position;
        if (along.SqrMagnitude() > 1e-8f) {
            m.previous = lastIndex;
            m.previousSerial = prev.serial;
            m.side = Vector3::Cross(m.normal, along).Normalized() * (width * 0.5f);
            // A strip's first mark learns its direction from the second.
            if (prev.previous < 0) prev.side = m.side;
        }
    }
    if (index < static_cast<int>(marks_.size()))
        marks_[static_cast<size_t>(index)] = m;
    else
        marks_.push_back(m);
    next_ = (index + 1) % capacity;
    return index;
}

void SkidMarks::Clear() {
    marks_.clear();
    next_ = 0;
}

bool SkidMarks::Continues(int index) const {
    if (index < 0 || index >= static_cast<int>(marks_.size())) return false;
    const Mark& m = marks_[static_cast<size_t>(index)];
    return m.previous >= 0 && marks_[static_cast<size_t>(m.previous)].serial == m.previousSerial;
}

void SkidMarks::BuildStrip(std::vector<StripVertex>& out) const {
    for (int i = 0; i < static_cast<int>(marks_.size()); ++i) {
        if (!Continues(i)) continue;
        const Mark& b = marks_[static_cast<size_t>(i)];
        const Mark& a = marks_[static_cast<size_t>(b.previous)];
        Vector3 a0 = a.position - a.side + a.normal * kLift, a1 = a.position + a.side + a.normal * kLift;
        Vector3 b0 = b.position - b.side + b.normal * kLift, b1 = b.position + b.side + b.normal * kLift;
        out.insert(out.end(), {{a0, 0}, {a1, 0}, {b1, 1}, {a0, 0}, {b1, 1}, {b0, 1}});
    }
}

void SkidMarks::OnEnable() {
    // Room for every mark before the rider lays the first one.
    if (marks_.capacity() == 0) marks_.reserve(static_cast<size_t>(std::max(2, maxMarks)));
    if (world_) return;
    world_ = &Runtime::Current().Get<RenderWorld>();
    world_->Join(world_->trails_, this);
}

void SkidMarks::OnDisable() {
    if (world_) world_->Leave(world_->trails_, this);
    world_ = nullptr;
}

SkidMarks::~SkidMarks() { OnDisable(); }

}  // namespace engine
