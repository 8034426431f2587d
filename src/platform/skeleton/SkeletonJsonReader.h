#pragma once
#include "platform/skeleton/SkeletonData.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace lumo {

// Reads a skeleton file's JSON text (see docs/skeleton-format.md) into SkeletonData, stopping at the
// first problem and naming it. One reader per text; SkeletonData::Parse makes and drops it.
class SkeletonJsonReader {
public:
    // nullptr and the message in *error (when given) on a malformed text; never throws.
    static std::shared_ptr<SkeletonData> Read(std::string_view text, std::string* error);

private:
    using Json = nlohmann::json;

    explicit SkeletonJsonReader(SkeletonData& target) : data(target) {}

    SkeletonData& data;
    std::string error; // the first problem found, with where it is

    bool ReadRoot(const Json& root);
    bool ReadBones(const Json& list);
    bool ReadBone(const Json& object, const std::string& where);
    bool ReadSlots(const Json& list);
    bool ReadSlot(const Json& object, const std::string& where);
    bool ReadSkins(const Json& object);
    bool ReadSkin(const std::string& name, const Json& object);
    bool ReadAttachment(const Json& object, const std::string& where, AttachmentData& out);
    bool ReadAnimations(const Json& object);
    bool ReadAnimation(const Json& object, const std::string& where, Animation& out);
    bool ReadBoneTimelines(const Json& object, const std::string& where, Animation& out);
    bool ReadSlotTimelines(const Json& object, const std::string& where, Animation& out);
    bool CheckAttachmentKnown(int slot, const Json& name, const std::string& where);

    // Keys of one timeline: a non-empty list of {time, value[, curve]} with rising times.
    template <typename Value, typename ReadValue>
    bool ReadKeys(const Json& list, const std::string& where, bool curves, ReadValue readValue,
                  std::vector<Keyframe<Value>>& out);
    bool ReadCurve(const Json& value, const std::string& where, Curve& out);
    bool ReadPair(const Json& value, const std::string& where, Vector2& out);
    bool ReadColor(const Json& value, const std::string& where, Color& out);
    // An optional number under `key`, `fallback` when absent.
    bool ReadNumber(const Json& object, const char* key, float fallback, const std::string& where, float& out);
    bool ReadNumberValue(const Json& value, const std::string& where, float& out);
    bool CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where);
    bool Fail(const std::string& where, const std::string& what);
};

} // namespace lumo
