#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace lumo {

// Names one bitmap in the memory cache: a picture at one pixel size.
struct PictureKey {
    std::string image; // path under the data folder
    int width = 0;
    int height = 0;

    bool operator==(const PictureKey&) const = default;
};

struct PictureKeyHash {
    std::size_t operator()(const PictureKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.image);
        h ^= std::hash<int>{}(k.width) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(k.height) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

} // namespace lumo
