#include "SeenMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/physics/Collider.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr double kKeep = 6.0;        // seconds of sightings kept, enough for a slide's whole cycle
constexpr double kApart = 1.0 / 100; // two sightings closer in time than this say nothing of speed
constexpr float kStillTurn = 0.05f;  // radians per second below which a box is not turning
constexpr float kStillMove = 0.05f;  // units per second below which it is not moving
constexpr float kStep = 2e-4f;       // the least step along a slide that shows its way

// The heading of a box on the ground; a box looks the same turned half round, so only the
// heading modulo a half turn is seen.
float HeadingOf(const MoverSight::Footprint& f) {
    if (f.axisX.x * f.axisX.x + f.axisX.z * f.axisX.z > 0.25f) return std::atan2(f.axisX.z, f.axisX.x);
    return std::atan2(f.axisZ.z, f.axisZ.x) - kPi / 2;
}

float HalfTurnDelta(float d) {
    while (d > kPi / 2) d -= kPi;
    while (d <= -kPi / 2) d += kPi;
    return d;
}

engine::Vector3 Turn(engine::Vector3 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

float Dot2(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.z * b.z; }

}  // namespace

void SeenMotion::Observe(const engine::Collider& collider) { Observe(collider, engine::Time::time()); }

void SeenMotion::Observe(const engine::Collider& collider, double now) {
    clock_ = std::max(clock_, now);
    Track& track = tracks_[collider.GetInstanceID()];
    Sighting s;
    s.t = now;
    s.print = Footprint::Of(collider);
    s.heading = HeadingOf(s.print);
    if (!track.seen.empty()) {
        const Sighting& last = track.seen.back();
        if (now - last.t < 1e-9) return;  // seen already this moment
        s.heading = last.heading + HalfTurnDelta(s.heading - last.heading);
    }
    track.seen.push_back(s);
    while (track.seen.size() > 2 && now - track.seen.front().t > std::max(kKeep, 1.5 * track.period))
        track.seen.pop_front();

    const Motion m = Estimate(track);
    if (m.turning || m.sliding) track.moved = true;
    if (m.sliding && !track.lineKnown) {
        // The way it slides is the line of all its motion; earlier sightings are placed on it.
        const Sighting& a = track.seen[track.seen.size() - 2];
        engine::Vector3 d = s.print.center - a.print.center;
        d.y = 0;
        track.lineKnown = true;
        track.origin = a.print.center;
        track.line = d.Normalized();
        for (Sighting& q : track.seen) q.along = Dot2(q.print.center - track.origin, track.line);
    }
    if (!track.lineKnown || m.turning) return;
    Sighting& now_ = track.seen.back();
    now_.along = Dot2(now_.print.center - track.origin, track.line);
    if (track.seen.size() < 2) return;
    const Sighting& before = track.seen[track.seen.size() - 2];
    const float step = now_.along - before.along;
    const int sign = step > kStep ? 1 : step < -kStep ? -1 : 0;
    if (sign == 0) return;
    if (track.lastSign != 0 && sign != track.lastSign) {
        // It turned back: where it stood last is an end of the slide.
        track.turns.emplace_back(before.t, before.along);
        if (track.lastSign > 0) {
            track.hi = track.hasHi ? std::max(track.hi, before.along) : before.along;
            track.hasHi = true;
        } else {
            track.lo = track.hasLo ? std::min(track.lo, before.along) : before.along;
            track.hasLo = true;
        }
        const size_t n = track.turns.size();
        if (n >= 3) track.period = track.turns[n - 1].first - track.turns[n - 3].first;
    }
    track.lastSign = sign;
}

SeenMotion::Motion SeenMotion::Estimate(const Track& track) const {
    Motion m;
    if (track.seen.size() < 2) return m;
    const Sighting& b = track.seen.back();
    // The latest earlier sighting far enough back in time to measure by.
    const Sighting* a = nullptr;
    for (auto it = track.seen.rbegin() + 1; it != track.seen.rend(); ++it)
        if (b.t - it->t >= kApart) {
            a = &*it;
            break;
        }
    if (!a) return m;
    const float dt = static_cast<float>(b.t - a->t);
    const float turned = b.heading - a->heading;
    m.rate = turned / dt;
    if (std::abs(m.rate) > kStillTurn) {
        // A rigid turn by `turned` carries a's centre to b's about the point p that solves
        // (I - R) p = cb - R ca.
        m.turning = true;
        const float c = std::cos(turned), s = std::sin(turned);
        const engine::Vector3 rhs = b.print.center - Turn(a->print.center, turned);
        const float p = 1 - c, q = s, det = p * p + q * q;
        m.centre = {(p * rhs.x - q * rhs.z) / det, b.print.center.y, (q * rhs.x + p * rhs.z) / det};
        return m;
    }
    engine::Vector3 d = b.print.center - a->print.center;
    d.y = 0;
    const float speed = d.Magnitude() / dt;
    if (speed > kStillMove) {
        m.sliding = true;
        m.speed = track.lineKnown ? Dot2(d, track.line) / dt : speed;
    }
    return m;
}

float SeenMotion::AlongAt(const Track& track, double t) const {
    const auto& seen = track.seen;
    auto it = std::lower_bound(seen.begin(), seen.end(), t, [](const Sighting& s, double v) { return s.t < v; });
    if (it == seen.begin()) return it->along;
    if (it == seen.end()) return seen.back().along;
    const Sighting& a = *(it - 1);
    const Sighting& b = *it;
    const double u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 0;
    return a.along + static_cast<float>(u) * (b.along - a.along);
}

bool SeenMotion::IsMoving(const engine::Collider& collider) const {
    auto it = tracks_.find(collider.GetInstanceID());
    return it != tracks_.end() && it->second.moved;
}

MoverSight::Footprint SeenMotion::At(const engine::Collider& collider, float seconds) const {
    auto found = tracks_.find(collider.GetInstanceID());
    if (found == tracks_.end() || found->second.seen.empty()) return Footprint::Of(collider);
    const Track& track = found->second;
    const Sighting& last = track.seen.back();
    Footprint f = last.print;
    const double ahead = (clock_ - last.t) + seconds;
    if (ahead <= 0) return f;
    const Motion m = Estimate(track);
    if (m.turning) {
        const float angle = m.rate * static_cast<float>(ahead);
        f.center = m.centre + Turn(f.center - m.centre, angle);
        f.axisX = Turn(f.axisX, angle);
        f.axisZ = Turn(f.axisZ, angle);
        return f;
    }
    if (!track.lineKnown || (!m.sliding && !track.moved)) return f;
    float along = last.along + m.speed * static_cast<float>(ahead);
    if (track.period > 0) {
        // A whole cycle has been seen: it will be where it was a whole number of periods ago.
        double then = last.t + ahead;
        while (then > last.t) then -= track.period;
        if (then >= track.seen.front().t) along = AlongAt(track, then);
    } else {
        // Bounced off the ends it was seen to turn at.
        for (int k = 0; k < 4; ++k) {
            if (track.hasHi && along > track.hi) along = 2 * track.hi - along;
            else if (track.hasLo && along < track.lo) along = 2 * track.lo - along;
            else break;
        }
    }
    f.center = f.center + track.line * (along - last.along);
    return f;
}

void SeenMotion::Forget(double olderThan) {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen.empty() || clock_ - it->second.seen.back().t > olderThan)
            it = tracks_.erase(it);
        else
            ++it;
    }
}

SeenMotion::Learnt SeenMotion::What(const engine::Collider& collider) const {
    Learnt l;
    auto found = tracks_.find(collider.GetInstanceID());
    if (found == tracks_.end()) return l;
    const Track& track = found->second;
    const Motion m = Estimate(track);
    l.seen = true;
    l.turning = m.turning;
    l.sliding = m.sliding;
    l.turnRate = m.turning ? m.rate : 0;
    l.turnCentre = m.centre;
    l.speed = m.sliding ? m.speed : 0;
    l.ends = (track.hasLo ? 1 : 0) + (track.hasHi ? 1 : 0);
    l.period = track.period;
    return l;
}
