/*
 * Picks the world that look-ups use: the running runtime's, else a start-up world made on first
 * use, which a new runtime can take over. It also numbers types from one atomic counter.
 */
#include "engine/World.h"

#include <atomic>

#include "engine/Runtime.h"

namespace engine {

std::size_t detail::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

namespace {
std::unique_ptr<World>& Startup() {
    static std::unique_ptr<World> w = std::make_unique<World>();
    return w;
}
}  // namespace

World& World::Current() {
    if (Runtime* rt = Runtime::TryCurrent()) return rt->GetWorld();
    return *Startup();
}

std::unique_ptr<World> World::TakeStartupWorld() {
    std::unique_ptr<World> taken = std::move(Startup());
    // The move left the pointer null, and Current dereferences it unchecked.
    Startup() = std::make_unique<World>();
    return taken;
}

void World::ResetStartupWorld() { Startup() = std::make_unique<World>(); }

}  // namespace engine
