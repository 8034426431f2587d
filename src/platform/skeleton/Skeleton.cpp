/*
 * Holds one figure's local pose and turns it into world transforms and a back-to-front list of
 * quads. Bone changes reach the drawing only through UpdateWorldTransforms, because MakeDrawItem
 * reads the stored world transforms and not the local values. Slot colours, attachments and the
 * skin need no such step: they are looked up afresh each time a draw list is built. A slot keeps
 * just an attachment name index, and the skins decide which picture that name means.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/Log.h"

#include <utility>

namespace lumo {
namespace {

// SkinName returns a reference, so the no-skin case needs a string that outlives the call.
const std::string kNoSkinName;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    if (!data) {
        Log::Warning("Skeleton: no skeleton data; the figure stays empty");
        data = SkeletonData::Empty();
    }
    // Points into the tables of `data`, which this object keeps alive through its shared_ptr.
    defaultSkin = data->DefaultSkin();
    bones.resize(data->Bones().size());
    slots.resize(data->Slots().size());
    world.resize(data->Bones().size());
    SetToSetupPose();
    UpdateWorldTransforms();
}

// Only the skin pointer changes. Slots keep their attachment name indices, which VisibleAttachment
// then resolves against the new skin, so the pose survives a change of skin.
bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* found = data->FindSkin(name);
    if (!found) {
        Log::Warning("Skeleton: no skin \"" + std::string(name) + "\"; keeping the current one");
        return false;
    }
    skin = found;
    return true;
}

const std::string& Skeleton::SkinName() const { return skin ? skin->name : kNoSkinName; }

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    const std::vector<BoneData>& setup = data->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        // The values are listed in the order of BonePose's fields; reordering that struct would
        // silently mix them up.
        bones[i] = {setup[i].x, setup[i].y, setup[i].rotation, setup[i].scaleX, setup[i].scaleY};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    const std::vector<SlotData>& setup = data->Slots();
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = {setup[i].attachment, setup[i].color};
}

// Goes through the bones once, multiplying each local transform by its parent's world. The flip
// enters at root bones alone, so it counts once per chain: with unrotated, unscaled bones, a root
// at x = 10 and a child at x = 5 put the child at 15, or at -15 under flipX.
void Skeleton::UpdateWorldTransforms() {
    // Flipping mirrors the root bones, and through them everything hung below.
    const Affine2 flip = Affine2::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
    const std::vector<BoneData>& setup = data->Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = bones[i];
        const Affine2 local = Affine2::FromTRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        // The file lists parents before their children, so the parent's world is already current.
        const int parent = setup[i].parent;
        world[i] = (parent < 0 ? flip : world[static_cast<size_t>(parent)]) * local;
    }
}

bool Skeleton::ValidBone(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < bones.size()) return true;
    Log::Warning("Skeleton: no bone " + std::to_string(index));
    return false;
}

bool Skeleton::ValidSlot(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < slots.size()) return true;
    Log::Warning("Skeleton: no slot " + std::to_string(index));
    return false;
}

BonePose& Skeleton::Bone(int index) { return ValidBone(index) ? bones[static_cast<size_t>(index)] : scratchBone; }
const BonePose& Skeleton::Bone(int index) const {
    return ValidBone(index) ? bones[static_cast<size_t>(index)] : scratchBone;
}
SlotPose& Skeleton::Slot(int index) { return ValidSlot(index) ? slots[static_cast<size_t>(index)] : scratchSlot; }
const SlotPose& Skeleton::Slot(int index) const {
    return ValidSlot(index) ? slots[static_cast<size_t>(index)] : scratchSlot;
}
const Affine2& Skeleton::BoneWorld(int index) const {
    return ValidBone(index) ? world[static_cast<size_t>(index)] : identity;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int slot = data->FindSlot(slotName);
    if (slot < 0) {
        Log::Warning("Skeleton: no slot \"" + std::string(slotName) + "\"");
        return false;
    }
    if (attachmentName.empty()) {
        slots[static_cast<size_t>(slot)].attachment = -1;
        return true;
    }
    const int name = data->FindAttachmentName(attachmentName);
    bool known = false;
    // Searches every skin, not just the current one, so a name can be set before the skin that has
    // it is chosen. True therefore doesn't promise that the slot shows something now.
    for (const SkinData& s : data->Skins()) known = known || s.Find(slot, name) != nullptr;
    if (!known) {
        Log::Warning("Skeleton: no skin has attachment \"" + std::string(attachmentName) + "\" for slot \"" +
                     std::string(slotName) + "\"");
        return false;
    }
    slots[static_cast<size_t>(slot)].attachment = name;
    return true;
}

const AttachmentData* Skeleton::VisibleAttachment(int slot) const {
    if (!ValidSlot(slot)) return nullptr;
    const int name = slots[static_cast<size_t>(slot)].attachment;
    if (name < 0) return nullptr;
    // The chosen skin wins and the default skin fills its gaps; when neither has the name for this
    // slot, the result is nullptr and DrawList skips the slot.
    const AttachmentData* found = skin ? skin->Find(slot, name) : nullptr;
    if (!found && defaultSkin) found = defaultSkin->Find(slot, name);
    return found;
}

std::vector<DrawItem> Skeleton::DrawList() const {
    std::vector<DrawItem> out;
    DrawList(out);
    return out;
}

void Skeleton::DrawList(std::vector<DrawItem>& out) const {
    // Clearing keeps the vector's capacity, so a caller that passes the same one each frame avoids
    // reallocating.
    out.clear();
    for (int i = 0; i < SlotCount(); ++i) {
        const AttachmentData* attachment = VisibleAttachment(i);
        if (attachment) out.push_back(MakeDrawItem(i, *attachment));
    }
}

// Indexes without checks: `slot` must already have passed VisibleAttachment, and the slot's bone
// must be a valid index into world.
DrawItem Skeleton::MakeDrawItem(int slot, const AttachmentData& attachment) const {
    const SlotData& slotData = data->Slots()[static_cast<size_t>(slot)];
    DrawItem item;
    item.image = attachment.image;
    item.transform = world[static_cast<size_t>(slotData.bone)] * attachment.local;
    // The quad is centred on its origin with y up, so a 40 x 20 picture has its top-left corner at
    // (-20, 10) and its bottom-right at (20, -10) before the transform.
    const float hw = attachment.width * 0.5f;
    const float hh = attachment.height * 0.5f;
    item.corners = {item.transform.TransformPoint({-hw, hh}), item.transform.TransformPoint({hw, hh}),
                    item.transform.TransformPoint({hw, -hh}), item.transform.TransformPoint({-hw, -hh})};
    item.width = attachment.width;
    item.height = attachment.height;
    item.color = Multiply(slots[static_cast<size_t>(slot)].color, attachment.color);
    item.slot = slot;
    return item;
}

} // namespace lumo
