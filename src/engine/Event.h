#pragma once
// A multicast event: handlers are called in the order they were added. Member handlers can be
// removed by naming the same object and method again (one registration per call), plain handlers
// by the handle that AddListener returned.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

struct ListenerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerHandle AddListener(Handler h) {
        entries_.push_back({++lastId_, std::move(h), nullptr, {}});
        return {lastId_};
    }
    template <class T>
    ListenerHandle AddListener(T* object, void (T::*method)(Args...)) {
        Entry e{++lastId_, [object, method](Args... a) { (object->*method)(a...); }, object, {}};
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.methodSize = sizeof(method);
        entries_.push_back(std::move(e));
        return {lastId_};
    }
    void RemoveListener(ListenerHandle h) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == h.id; });
        if (it != entries_.end()) entries_.erase(it);
    }
    template <class T>
    void RemoveListener(T* object, void (T::*method)(Args...)) {
        unsigned char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, sizeof(method));
        // The latest registration goes first, as a delegate removal would.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->object == object && it->methodSize == sizeof(method) && std::memcmp(it->method, key, sizeof(method)) == 0) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    /// Calls every handler registered when the call began; handlers removed meanwhile are skipped.
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        std::vector<uint64_t> ids;
        ids.reserve(entries_.size());
        for (const auto& e : entries_) ids.push_back(e.id);
        for (uint64_t id : ids) {
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
            if (it == entries_.end()) continue;
            Handler h = it->handler;
            h(args...);
        }
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        const void* object;
        unsigned char method[2 * sizeof(void*)] = {};
        size_t methodSize = 0;
    };
    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
