#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace lumo {

// A cache bounded by the total cost of what it holds (bytes, or 1 per entry), dropping the least
// recently used entries first. Values may be move-only owners (textures): dropping one frees it.
// Owned by whoever caches; not thread-safe.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacityCost) : capacity(capacityCost) {}

    // The value for `key`, now the most recently used; null when absent.
    Value* Find(const Key& key) {
        const auto it = index.find(key);
        if (it == index.end()) return nullptr;
        entries.splice(entries.begin(), entries, it->second);
        return &it->second->value;
    }

    // Stores `value` (replacing any under the same key) and drops the oldest entries until the
    // total fits; the new entry itself is kept even when it alone is over the bound.
    Value& Insert(const Key& key, Value value, std::size_t cost) {
        Erase(key);
        entries.push_front(Entry{key, std::move(value), cost});
        index.emplace(key, entries.begin());
        total += cost;
        Trim();
        return entries.front().value;
    }

    bool Contains(const Key& key) const { return index.find(key) != index.end(); }

    void Erase(const Key& key) {
        const auto it = index.find(key);
        if (it == index.end()) return;
        total -= it->second->cost;
        entries.erase(it->second);
        index.erase(it);
    }

    void Clear() {
        index.clear();
        entries.clear();
        total = 0;
    }

    void SetCapacity(std::size_t capacityCost) {
        capacity = capacityCost;
        Trim();
    }

    std::size_t TotalCost() const { return total; }
    std::size_t Capacity() const { return capacity; }
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost = 0;
    };

    std::size_t capacity;                 // bound on the total cost
    std::size_t total = 0;                // cost of everything held
    std::list<Entry> entries;             // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index; // key -> its entry

    // Drops from the old end, never the newest entry.
    void Trim() {
        while (total > capacity && entries.size() > 1) {
            const Entry& oldest = entries.back();
            total -= oldest.cost;
            index.erase(oldest.key);
            entries.pop_back();
        }
    }
};

} // namespace lumo
