#pragma once
#include <filesystem>
#include <memory>

namespace lumo {

class SkeletonData;

// The studio figures' skeleton (every host and crew of the tower), read from the data folder the
// first time a builder asks and shared from then on. Owned by the play scene for its build.
class StudioFigures {
public:
    explicit StudioFigures(std::filesystem::path dataFolder);

    // The skeleton, or an empty one (and a warning in the log, once) when it cannot be read.
    std::shared_ptr<const SkeletonData> Data();

private:
    std::filesystem::path folder;              // data/
    std::shared_ptr<const SkeletonData> data;  // read on the first call
};

} // namespace lumo
