#pragma once
#include "platform/Color.h"
#include "platform/skeleton/Affine2.h"
#include "platform/skeleton/Animation.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// A bone's setup values, relative to its parent (or to the skeleton's origin for a root bone).
struct BoneData {
    std::string name;
    int parent = -1;       // index of an earlier bone; -1 for a root bone
    float x = 0.0f;        // units, y up
    float y = 0.0f;
    float rotation = 0.0f; // counter-clockwise degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;   // units along the bone's x axis; for tools, not for drawing
};

// A slot's setup values. Slots are listed in drawing order, back to front.
struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;                  // attachment name index shown at setup; -1 = empty
    Color color;                          // tint of whatever the slot shows
};

// A picture hung on a slot's bone: a width x height quad centred on its own origin.
struct AttachmentData {
    int name = -1;         // index into SkeletonData::AttachmentNames()
    std::string image;     // path of the picture under data/, e.g. "art/figures/host-1/head.svg"
    float x = 0.0f;        // offset of the picture's centre in the bone's space, units
    float y = 0.0f;
    float rotation = 0.0f; // counter-clockwise degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;    // units
    float height = 0.0f;
    Color color;           // the skin's tint, multiplied with the slot's colour
    Affine2 local;         // x, y, rotation and scale as one transform
};

// A named set of attachments per slot. Attachments are found by (slot, attachment name).
struct SkinData {
    std::string name;
    std::vector<std::vector<AttachmentData>> slots; // per slot index

    const AttachmentData* Find(int slot, int attachmentName) const;
};

// One skeleton file, parsed once and shared (read-only) by every Skeleton and AnimationState
// made from it; they hold it through shared_ptr.
class SkeletonData {
public:
    // nullptr and a message naming the problem in *error when the text is not a valid skeleton file.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string* error = nullptr);
    // Reads and parses a file; on failure also logs a warning with the file's path.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // A skeleton with nothing in it: the safe stand-in for a missing one.
    static std::shared_ptr<const SkeletonData> Empty();

    const std::vector<BoneData>& Bones() const { return bones; }
    const std::vector<SlotData>& Slots() const { return slots; }
    const std::vector<SkinData>& Skins() const { return skins; }
    const std::vector<Animation>& Animations() const { return animations; }
    // Every attachment name the file uses, interned: slots and keys refer to them by index.
    const std::vector<std::string>& AttachmentNames() const { return attachmentNames; }

    // -1 / nullptr when there is no such name.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindAttachmentName(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const Animation* FindAnimation(std::string_view name) const;

private:
    friend class SkeletonJsonReader; // fills the tables in

    std::vector<BoneData> bones;             // parents before their children
    std::vector<SlotData> slots;             // drawing order, back to front
    std::vector<SkinData> skins;
    std::vector<Animation> animations;
    std::vector<std::string> attachmentNames;

    // The index of `name` in attachmentNames, adding it when new.
    int InternAttachmentName(std::string_view name);
};

} // namespace lumo
