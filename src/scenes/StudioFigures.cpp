/*
 * Reads one skeleton file on demand and caches the outcome, whether loaded or empty, for later
 * callers.
 */
#include "scenes/StudioFigures.h"

#include "platform/Log.h"
#include "platform/skeleton/SkeletonData.h"

#include <string>
#include <utility>

namespace lumo {

StudioFigures::StudioFigures(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}

std::shared_ptr<const SkeletonData> StudioFigures::Data() {
    if (data) return data;
    std::string error;
    data = SkeletonData::LoadFile(folder / "skeletons" / "studio-figure.json", &error);
    if (!data) {
        Log::Warning("PlayScene: the studio figures could not be read: " + error);
        // Kept in the same field as a successful read, so later calls return early without
        // retrying the file.
        data = SkeletonData::Empty();
    }
    return data;
}

} // namespace lumo
