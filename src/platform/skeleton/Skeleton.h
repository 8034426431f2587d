#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/skeleton/Affine2.h"
#include "platform/skeleton/SkeletonData.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// A bone's current local values; animations and code change these, UpdateWorldTransforms reads them.
struct BonePose {
    float x = 0.0f;        // units, in the parent's space
    float y = 0.0f;
    float rotation = 0.0f; // counter-clockwise degrees
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// A slot's current state.
struct SlotPose {
    int attachment = -1; // attachment name index; -1 = hidden
    Color color;
};

// One picture to draw, in skeleton space (y up, the skeleton's origin at 0,0).
struct DrawItem {
    std::string_view image;         // path under data/; valid while the SkeletonData lives
    Affine2 transform;              // picture space (origin at its centre, y up, units) to skeleton space
    std::array<Vector2, 4> corners; // the picture's top-left, top-right, bottom-right, bottom-left
    float width = 0.0f;             // units
    float height = 0.0f;
    Color color;                    // slot colour times the attachment's tint
    int slot = 0;                   // index into SkeletonData::Slots()
};

// One figure: its current pose, skin and flip over shared SkeletonData. Owned by whatever shows
// the figure (a scene component); an AnimationState poses it.
class Skeleton {
public:
    // A null `data` logs a warning and stands in an empty skeleton.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }

    // Slots show the chosen skin's attachments, or the "default" skin's where it has none. An unknown
    // name logs a warning and keeps the current skin (false then).
    bool SetSkin(std::string_view name);
    // Empty while no skin is chosen: then only the default skin shows.
    const std::string& SkinName() const;

    // Mirrors the whole figure about its origin's vertical (flipX) or horizontal (flipY) axis.
    void SetFlipX(bool flip) { flipX = flip; }
    void SetFlipY(bool flip) { flipY = flip; }
    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Recomputes every bone's world transform from the pose and the flip; call it after posing and
    // before reading BoneWorld or DrawList.
    void UpdateWorldTransforms();

    int BoneCount() const { return static_cast<int>(bones.size()); }
    int SlotCount() const { return static_cast<int>(slots.size()); }
    // Out of range: a warning and a scratch value that nothing reads.
    BonePose& Bone(int index);
    const BonePose& Bone(int index) const;
    SlotPose& Slot(int index);
    const SlotPose& Slot(int index) const;
    // Bone space to skeleton space, as of the last UpdateWorldTransforms.
    const Affine2& BoneWorld(int index) const;

    // Shows the named attachment in the slot; an empty name hides the slot. False with a warning when
    // the slot is unknown or no skin has that attachment for it.
    bool SetAttachment(std::string_view slot, std::string_view attachmentName);
    // What slot `index` shows under the current skin; nullptr when it is hidden or the skin lacks it.
    const AttachmentData* VisibleAttachment(int slot) const;

    // The pictures to draw, back to front, skipping hidden slots.
    std::vector<DrawItem> DrawList() const;
    void DrawList(std::vector<DrawItem>& out) const;

private:
    std::shared_ptr<const SkeletonData> data;
    const SkinData* skin = nullptr;           // nullptr: only the default skin
    const SkinData* defaultSkin = nullptr;
    bool flipX = false;
    bool flipY = false;
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    std::vector<Affine2> world;               // per bone
    BonePose scratchBone;                     // handed out for bad indices
    SlotPose scratchSlot;
    Affine2 identity;

    bool ValidBone(int index) const;
    bool ValidSlot(int index) const;
    DrawItem MakeDrawItem(int slot, const AttachmentData& attachment) const;
};

} // namespace lumo
