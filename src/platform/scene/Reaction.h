#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lumo {

// An ordered list of callbacks: the code fires it, the authored scene connects to it. Safe to
// connect or disconnect from inside a callback (the firing works on a snapshot).
template <typename... Args>
class Reaction {
public:
    using Callback = std::function<void(Args...)>;

    // Returns a handle for Disconnect.
    uint32_t Connect(Callback callback) {
        const uint32_t id = nextId++;
        callbacks.emplace_back(id, std::move(callback));
        return id;
    }
    void Disconnect(uint32_t id) {
        std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { callbacks.clear(); }
    bool empty() const { return callbacks.empty(); }
    size_t size() const { return callbacks.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = callbacks;
        for (const auto& [id, callback] : snapshot) callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<uint32_t, Callback>> callbacks;
    uint32_t nextId = 1;
};

} // namespace lumo
