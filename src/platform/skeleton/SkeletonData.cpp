/*
 * Turns skeleton text or a file into shared read-only data and answers name lookups on it.
 * LoadFile reads the text and passes it to Parse, which hands it to SkeletonJsonReader. Lookups
 * scan a table from the front and give an index or a pointer into it, so the first of two equal
 * names wins and a caller can keep the result instead of searching again.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonJsonReader.h"

#include <algorithm>

namespace lumo {
namespace {

template <typename Item>
int IndexByName(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(), [name](const Item& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

// A slot beyond this skin's list counts as having no attachment, which lets
// Skeleton::VisibleAttachment go on to the default skin.
const AttachmentData* SkinData::Find(int slot, int attachmentName) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    for (const AttachmentData& attachment : slots[static_cast<size_t>(slot)]) {
        if (attachment.name == attachmentName) return &attachment;
    }
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string* error) {
    return SkeletonJsonReader::Read(text, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::string message;
    std::shared_ptr<const SkeletonData> result;
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        message = "cannot read the file";
    } else {
        // Parse writes to a local message so that the path can be put in front before the caller
        // sees it; on success *error is left untouched.
        result = Parse(*text, &message);
    }
    if (!result) {
        message = path.string() + ": " + message;
        Log::Warning("Skeleton: " + message);
        if (error) *error = message;
    }
    return result;
}

std::shared_ptr<const SkeletonData> SkeletonData::Empty() {
    // Built on the first call and shared by all later ones; C++ makes this initialisation
    // thread-safe.
    static const std::shared_ptr<const SkeletonData> empty = std::make_shared<SkeletonData>();
    return empty;
}

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }

int SkeletonData::FindAttachmentName(std::string_view name) const {
    const auto found = std::find(attachmentNames.begin(), attachmentNames.end(), name);
    return found == attachmentNames.end() ? -1 : static_cast<int>(found - attachmentNames.begin());
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    const int index = IndexByName(skins, name);
    return index < 0 ? nullptr : &skins[static_cast<size_t>(index)];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    const int index = IndexByName(animations, name);
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

// New names go at the end, so indices handed out earlier stay right: with two names stored, a
// repeat of the second returns 1 and a new one returns 2.
int SkeletonData::InternAttachmentName(std::string_view name) {
    const int found = FindAttachmentName(name);
    if (found >= 0) return found;
    attachmentNames.emplace_back(name);
    return static_cast<int>(attachmentNames.size()) - 1;
}

} // namespace lumo
