/*
 * Turns JSON text into SkeletonData in two stages: the text is parsed into a tree, then a reader
 * walks the tree and fills the data section by section. Names become indices on the way, looked up
 * in what earlier sections have stored, so ReadRoot's order of bones, slots, skins, slot defaults
 * and animations matters. Each reading step returns false through Fail, which stores a message
 * with the path to the spot, and callers return at once, so the first problem is the one reported.
 * A result is handed out only when the whole walk succeeds; a half-filled one is dropped.
 */
#include "platform/skeleton/SkeletonJsonReader.h"

#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <limits>

namespace lumo {
namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;

std::string Quote(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Hears a failed parse again to learn where the text breaks; nlohmann's message names the line,
// the column and what it read there. Every other event is accepted as is.
struct SyntaxErrorLocator {
    // Stays empty unless parse_error is called, which DescribeSyntaxError checks.
    std::string message;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // Returning false ends the parse, so the message of the first syntax error is the one kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        message = ex.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest reads well to a designer.
        const std::size_t tagEnd = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
        return false;
    }
};

// The first parse runs with exceptions off and yields no message, so the text is parsed a second
// time with a listener. Only a malformed text pays for this.
std::string DescribeSyntaxError(std::string_view text) {
    SyntaxErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator);
    return "not valid JSON: " + (locator.message.empty() ? std::string("unreadable text") : locator.message);
}

// Takes both letter cases. The -1 lets the caller tell a wrong character from the digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" to channels in 0..1; false on anything else.
bool ParseHexColor(const std::string& text, Color& out) {
    // The exact sizes also keep the loop in bounds: with 7 characters i takes 1, 3 and 5, so
    // text[i + 1] reaches index 6 at most.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha keeps its 1 when the text has only six digits, so "#RRGGBB" is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // "#FF8000" gives 255 / 255 = 1, then (8 * 16 + 0) / 255, about 0.502, then 0.
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only after every digit has passed, so a refused text leaves the caller's colour as
    // it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonJsonReader::Read(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: a malformed text comes back as a discarded value,
    // which the next line tests. The null is the unused parser callback.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = DescribeSyntaxError(text);
        return nullptr;
    }
    auto result = std::make_shared<SkeletonData>();
    // The reader holds a reference to *result and fills it directly, so result must outlive it. On
    // failure the partly filled data goes away with the shared_ptr.
    SkeletonJsonReader reader(*result);
    if (!reader.ReadRoot(root)) {
        if (error) *error = reader.error;
        return nullptr;
    }
    return result;
}

// Returns false in every case, so a caller can record the problem and leave with one "return
// Fail(...)". An empty `where` stands for the top level and adds no prefix.
bool SkeletonJsonReader::Fail(const std::string& where, const std::string& what) {
    error = where.empty() ? what : where + ": " + what;
    return false;
}

bool SkeletonJsonReader::CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed,
                                   const std::string& where) {
    // Compares each key of the object with the whole allowed list. Missing keys are not noticed
    // here; the caller decides which ones are required.
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || item.key() == name;
        // A misspelt key would silently take its default, so it is an error.
        if (!known) return Fail(where, "unknown key " + Quote(item.key()));
    }
    return true;
}

bool SkeletonJsonReader::ReadNumberValue(const Json& value, const std::string& where, float& out) {
    // Integers and floats both pass; a string such as "5" or a boolean does not. The test must
    // come before get, which throws on a value of another type.
    if (!value.is_number()) return Fail(where, "must be a number");
    // Checked as a double: converting a value beyond float's range is undefined behaviour.
    const double number = value.get<double>();
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused here
    // rather than cast.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return Fail(where, "is out of range");
    }
    out = static_cast<float>(number);
    return true;
}

// Only a missing key takes the fallback. A key that is present with null goes on to
// ReadNumberValue and fails as not a number.
bool SkeletonJsonReader::ReadNumber(const Json& object, const char* key, float fallback, const std::string& where,
                                    float& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        out = fallback;
        return true;
    }
    // The key is added to the path, so a bad x in the third bone is reported at "bones[2].x".
    return ReadNumberValue(*found, where + "." + key, out);
}

bool SkeletonJsonReader::ReadPair(const Json& value, const std::string& where, Vector2& out) {
    if (!value.is_array() || value.size() != 2) return Fail(where, "must be a list of two numbers [x, y]");
    // The && stops after a bad x, which keeps the message about x from being replaced by one about
    // y.
    return ReadNumberValue(value[0], where + "[0]", out.x) && ReadNumberValue(value[1], where + "[1]", out.y);
}

bool SkeletonJsonReader::ReadColor(const Json& value, const std::string& where, Color& out) {
    // The type test must come first, because get_ref throws when the value is not a string. A
    // wrong type and a badly written colour share one message.
    if (!value.is_string() || !ParseHexColor(value.get_ref<const std::string&>(), out)) {
        return Fail(where, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return true;
}

// A curve is either one of two exact, case-sensitive names or four numbers. The result is built by
// Curve's own factories, and `out` is set only after the input has passed.
bool SkeletonJsonReader::ReadCurve(const Json& value, const std::string& where, Curve& out) {
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        if (name == "linear") out = Curve::Linear();
        else if (name == "stepped") out = Curve::Stepped();
        else return Fail(where, "unknown curve " + Quote(name) + " (linear, stepped or [cx1, cy1, cx2, cy2])");
        return true;
    }
    if (!value.is_array() || value.size() != 4) {
        return Fail(where, "must be \"linear\", \"stepped\" or a list [cx1, cy1, cx2, cy2]");
    }
    float c[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ReadNumberValue(value[i], where + "[" + std::to_string(i) + "]", c[i])) return false;
    }
    // Control times outside 0..1 would make time run backwards inside the segment.
    if (c[0] < 0.0f || c[0] > 1.0f || c[2] < 0.0f || c[2] > 1.0f) return Fail(where, "cx1 and cx2 must lie in 0..1");
    out = Curve::Bezier(c[0], c[1], c[2], c[3]);
    return true;
}

// Shared by all timeline kinds: `readValue` parses one key's value and `curves` says whether a key
// may carry a curve. Each key is built in full before it is appended, and its time is compared
// with out.back(), so `out` must be empty on entry. On failure the keys read so far stay in `out`,
// and the caller has to give up too.
template <typename Value, typename ReadValue>
bool SkeletonJsonReader::ReadKeys(const Json& list, const std::string& where, bool curves, ReadValue readValue,
                                  std::vector<Keyframe<Value>>& out) {
    if (!list.is_array() || list.empty()) return Fail(where, "must be a non-empty list of keys");
    std::size_t index = 0;
    for (const Json& key : list) {
        const std::string at = where + "[" + std::to_string(index++) + "]";
        if (!key.is_object()) return Fail(at, "must be an object {time, value" + std::string(curves ? ", curve}" : "}"));
        // With `curves` off, a "curve" key is refused as unknown instead of being ignored.
        if (!(curves ? CheckKeys(key, {"time", "value", "curve"}, at) : CheckKeys(key, {"time", "value"}, at))) return false;
        Keyframe<Value> frame;
        const auto time = key.find("time");
        if (time == key.end()) return Fail(at, "has no \"time\"");
        if (!ReadNumberValue(*time, at + ".time", frame.time)) return false;
        if (frame.time < 0.0f) return Fail(at + ".time", "must not be negative");
        // Times must rise strictly: 0, 0.5, 0.5 fails at the third key. The gap between two
        // neighbouring keys is therefore always above zero.
        if (!out.empty() && frame.time <= out.back().time) {
            return Fail(at + ".time", FormatJsonFloat(frame.time) + " is not after the previous key's " +
                                          FormatJsonFloat(out.back().time));
        }
        const auto value = key.find("value");
        if (value == key.end()) return Fail(at, "has no \"value\"");
        if (!readValue(*value, at + ".value", frame.value)) return false;
        const auto curve = key.find("curve");
        // A key without "curve" keeps the curve that Keyframe starts with.
        if (curve != key.end() && !ReadCurve(*curve, at + ".curve", frame.curve)) return false;
        out.push_back(frame);
    }
    return true;
}

// Runs the sections in the order they depend on each other: slots name bones, skins name slots,
// and animations name bones, slots and the attachments of skins. Moving a section up would make
// its lookups fail on valid files. The order of the keys in the text has no influence.
bool SkeletonJsonReader::ReadRoot(const Json& root) {
    if (!root.is_object()) return Fail("", "the file must hold one JSON object");
    if (!CheckKeys(root, {"version", "bones", "slots", "skins", "animations"}, "")) return false;
    const auto version = root.find("version");
    // The version may be left out. The type test comes first because get<int> throws on a string,
    // and it also refuses 1.0, which the parser stores as a float.
    if (version != root.end() && !(version->is_number_integer() && version->get<int>() == kFormatVersion)) {
        return Fail("version", "must be " + std::to_string(kFormatVersion));
    }
    const auto bones = root.find("bones");
    // Bones are the one section a file must have; the other keys may be absent.
    if (bones == root.end()) return Fail("", "has no \"bones\"");
    if (!ReadBones(*bones)) return false;
    const auto slots = root.find("slots");
    if (slots != root.end() && !ReadSlots(*slots)) return false;
    const auto skins = root.find("skins");
    if (skins != root.end() && !ReadSkins(*skins)) return false;
    // Slot defaults are checked once every skin is known.
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& slot = data.slots[i];
        // A negative index means the slot starts with no attachment, so there is nothing to look
        // up.
        if (slot.attachment < 0) continue;
        // The stored name is wrapped in a JSON value again so that CheckAttachmentKnown can serve
        // both this check and the animation keys, which arrive as JSON.
        const Json name = data.attachmentNames[static_cast<std::size_t>(slot.attachment)];
        if (!CheckAttachmentKnown(static_cast<int>(i), name, "slots[" + std::to_string(i) + "].attachment")) return false;
    }
    const auto animations = root.find("animations");
    // Animations come last because their attachment keys are checked against the skins.
    return animations == root.end() || ReadAnimations(*animations);
}

bool SkeletonJsonReader::ReadBones(const Json& list) {
    // An empty list is refused here, while an empty "slots" list passes: a skeleton needs at least
    // one bone.
    if (!list.is_array() || list.empty()) return Fail("bones", "must be a non-empty list");
    std::size_t index = 0;
    for (const Json& bone : list) {
        if (!ReadBone(bone, "bones[" + std::to_string(index++) + "]")) return false;
    }
    return true;
}

// The bone is appended only at the very end, so FindBone sees just the bones listed before it.
// That rules out a bone that is its own parent and any cycle of parents, and it puts each parent
// at a lower index than its children.
bool SkeletonJsonReader::ReadBone(const Json& object, const std::string& where) {
    if (!object.is_object()) return Fail(where, "must be an object");
    if (!CheckKeys(object, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, where)) return false;
    BoneData bone;
    const auto name = object.find("name");
    if (name == object.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        return Fail(where + ".name", "must be a non-empty string");
    }
    bone.name = name->get<std::string>();
    // Names must be unique because slots, parents and animations refer to bones by name alone.
    if (data.FindBone(bone.name) >= 0) return Fail(where + ".name", "a second bone named " + Quote(bone.name));
    const auto parent = object.find("parent");
    // A bone without "parent" keeps BoneData's own default, and more than one bone may do so.
    if (parent != object.end()) {
        if (!parent->is_string()) return Fail(where + ".parent", "must be a bone name");
        bone.parent = data.FindBone(parent->get_ref<const std::string&>());
        if (bone.parent < 0) return Fail(where + ".parent", Quote(parent->get<std::string>()) + " is not a bone listed before it");
    }
    // The chain stops at the first bad number, and Fail has then already stored its message.
    // Scales fall back to 1 and the other numbers to 0, so a bone with only a name gets no offset,
    // turn or resizing.
    if (!ReadNumber(object, "x", 0.0f, where, bone.x) || !ReadNumber(object, "y", 0.0f, where, bone.y) ||
        !ReadNumber(object, "rotation", 0.0f, where, bone.rotation) ||
        !ReadNumber(object, "scaleX", 1.0f, where, bone.scaleX) ||
        !ReadNumber(object, "scaleY", 1.0f, where, bone.scaleY) ||
        !ReadNumber(object, "length", 0.0f, where, bone.length)) {
        return false;
    }
    if (bone.length < 0.0f) return Fail(where + ".length", "must not be negative");
    data.bones.push_back(std::move(bone));
    return true;
}

bool SkeletonJsonReader::ReadSlots(const Json& list) {
    if (!list.is_array()) return Fail("slots", "must be a list");
    std::size_t index = 0;
    for (const Json& slot : list) {
        if (!ReadSlot(slot, "slots[" + std::to_string(index++) + "]")) return false;
    }
    return true;
}

// Needs every bone to have been read, since the slot stores its bone as an index into them. Unlike
// a bone's parent, the "bone" key is required.
bool SkeletonJsonReader::ReadSlot(const Json& object, const std::string& where) {
    if (!object.is_object()) return Fail(where, "must be an object");
    if (!CheckKeys(object, {"name", "bone", "attachment", "color"}, where)) return false;
    SlotData slot;
    const auto name = object.find("name");
    if (name == object.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        return Fail(where + ".name", "must be a non-empty string");
    }
    slot.name = name->get<std::string>();
    if (data.FindSlot(slot.name) >= 0) return Fail(where + ".name", "a second slot named " + Quote(slot.name));
    const auto bone = object.find("bone");
    if (bone == object.end() || !bone->is_string()) return Fail(where + ".bone", "must be a bone name");
    slot.bone = data.FindBone(bone->get_ref<const std::string&>());
    if (slot.bone < 0) return Fail(where + ".bone", "no bone named " + Quote(bone->get<std::string>()));
    const auto attachment = object.find("attachment");
    // Null means the same as leaving the key out: the slot keeps its starting value.
    if (attachment != object.end() && !attachment->is_null()) {
        if (!attachment->is_string() || attachment->get_ref<const std::string&>().empty()) {
            return Fail(where + ".attachment", "must be an attachment name or null");
        }
        // The name is only turned into an index here. Skins are not read yet, so ReadRoot checks
        // later that one of them has this attachment for the slot.
        slot.attachment = data.InternAttachmentName(attachment->get_ref<const std::string&>());
    }
    const auto color = object.find("color");
    if (color != object.end() && !ReadColor(*color, where + ".color", slot.color)) return false;
    data.slots.push_back(std::move(slot));
    return true;
}

bool SkeletonJsonReader::ReadSkins(const Json& object) {
    if (!object.is_object()) return Fail("skins", "must be an object of skins by name");
    // nlohmann's default object is sorted by key, so skins are stored in name order, not in the
    // order of the text. No check for a second skin of the same name is needed, because a parsed
    // object holds one value per key.
    for (const auto& skin : object.items()) {
        if (skin.key().empty()) return Fail("skins", "a skin needs a name");
        if (!ReadSkin(skin.key(), skin.value())) return false;
    }
    return true;
}

// Fills one skin, whose attachments are grouped by slot, and appends it to data.skins only when
// all of them have been read.
bool SkeletonJsonReader::ReadSkin(const std::string& name, const Json& object) {
    const std::string where = "skins." + Quote(name);
    if (!object.is_object()) return Fail(where, "must be an object of slots by name");
    SkinData skin;
    skin.name = name;
    // One list per slot, at the same index as in data.slots, so all slots must be known by now. A
    // slot the skin does not mention keeps an empty list.
    skin.slots.resize(data.slots.size());
    for (const auto& slot : object.items()) {
        const std::string slotWhere = where + "." + Quote(slot.key());
        const int slotIndex = data.FindSlot(slot.key());
        if (slotIndex < 0) return Fail(slotWhere, "no slot named " + Quote(slot.key()));
        if (!slot.value().is_object()) return Fail(slotWhere, "must be an object of attachments by name");
        for (const auto& attachment : slot.value().items()) {
            const std::string at = slotWhere + "." + Quote(attachment.key());
            if (attachment.key().empty()) return Fail(slotWhere, "an attachment needs a name");
            AttachmentData read;
            // The attachment's name is kept as an index, the same form a slot's default has, so
            // CheckAttachmentKnown can compare the two through SkinData::Find.
            read.name = data.InternAttachmentName(attachment.key());
            if (!ReadAttachment(attachment.value(), at, read)) return false;
            skin.slots[static_cast<std::size_t>(slotIndex)].push_back(std::move(read));
        }
    }
    data.skins.push_back(std::move(skin));
    return true;
}

// Fills everything in `out` except the name, which ReadSkin has set already.
bool SkeletonJsonReader::ReadAttachment(const Json& object, const std::string& where, AttachmentData& out) {
    if (!object.is_object()) return Fail(where, "must be an object");
    if (!CheckKeys(object, {"image", "x", "y", "rotation", "scaleX", "scaleY", "width", "height", "color"}, where)) {
        return false;
    }
    const auto image = object.find("image");
    if (image == object.end() || !image->is_string() || image->get_ref<const std::string&>().empty()) {
        return Fail(where + ".image", "must be a picture path");
    }
    out.image = image->get<std::string>();
    // Width and height are required, but ReadNumber would quietly put 0 for a missing one.
    // Checking first gives a message that names the missing key instead of one about positive
    // sizes.
    for (const char* key : {"width", "height"}) {
        if (!object.contains(key)) return Fail(where, "has no \"" + std::string(key) + "\"");
    }
    if (!ReadNumber(object, "x", 0.0f, where, out.x) || !ReadNumber(object, "y", 0.0f, where, out.y) ||
        !ReadNumber(object, "rotation", 0.0f, where, out.rotation) ||
        !ReadNumber(object, "scaleX", 1.0f, where, out.scaleX) ||
        !ReadNumber(object, "scaleY", 1.0f, where, out.scaleY) ||
        !ReadNumber(object, "width", 0.0f, where, out.width) ||
        !ReadNumber(object, "height", 0.0f, where, out.height)) {
        return false;
    }
    // Zero is refused as well as negative sizes. Scales are not limited, so a negative scaleX gets
    // through.
    if (out.width <= 0.0f || out.height <= 0.0f) return Fail(where, "width and height must be positive");
    const auto color = object.find("color");
    if (color != object.end() && !ReadColor(*color, where + ".color", out.color)) return false;
    // Derived from the position, rotation and scale just read, so it must come after them. Code
    // that changes those fields later has to rebuild it.
    out.local = Affine2::FromTRS({out.x, out.y}, out.rotation, {out.scaleX, out.scaleY});
    return true;
}

// One skin with the attachment in this slot is enough; the others may lack it. Null asks for no
// attachment and passes. Once this returns true, the name is either null or a non-empty string,
// which the callers rely on.
bool SkeletonJsonReader::CheckAttachmentKnown(int slot, const Json& name, const std::string& where) {
    if (name.is_null()) return true;
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        return Fail(where, "must be an attachment name or null");
    }
    const int index = data.FindAttachmentName(name.get_ref<const std::string&>());
    for (const SkinData& skin : data.skins) {
        if (skin.Find(slot, index)) return true;
    }
    return Fail(where, "no skin has an attachment " + Quote(name.get<std::string>()) + " for slot " +
                           Quote(data.slots[static_cast<std::size_t>(slot)].name));
}

bool SkeletonJsonReader::ReadAnimations(const Json& object) {
    if (!object.is_object()) return Fail("animations", "must be an object of animations by name");
    // As with skins, animations come out sorted by name.
    for (const auto& item : object.items()) {
        if (item.key().empty()) return Fail("animations", "an animation needs a name");
        Animation animation;
        animation.name = item.key();
        if (!ReadAnimation(item.value(), "animations." + Quote(item.key()), animation)) return false;
        // Has to wait until ReadAnimation has filled all timelines. TrackEntry takes its length
        // from the animation's Duration().
        animation.ComputeDuration();
        data.animations.push_back(std::move(animation));
    }
    return true;
}

// Both parts are optional, so an empty object is a valid animation with no timelines.
bool SkeletonJsonReader::ReadAnimation(const Json& object, const std::string& where, Animation& out) {
    if (!object.is_object()) return Fail(where, "must be an object");
    if (!CheckKeys(object, {"bones", "slots"}, where)) return false;
    const auto bones = object.find("bones");
    if (bones != object.end() && !ReadBoneTimelines(*bones, where + ".bones", out)) return false;
    const auto slots = object.find("slots");
    return slots == object.end() || ReadSlotTimelines(*slots, where + ".slots", out);
}

bool SkeletonJsonReader::ReadBoneTimelines(const Json& object, const std::string& where, Animation& out) {
    if (!object.is_object()) return Fail(where, "must be an object of bones by name");
    // These two adapt the member functions to the (JSON, place, value) call that ReadKeys makes
    // for each key.
    const auto number = [this](const Json& v, const std::string& at, float& value) { return ReadNumberValue(v, at, value); };
    const auto pair = [this](const Json& v, const std::string& at, Vector2& value) { return ReadPair(v, at, value); };
    for (const auto& item : object.items()) {
        const std::string at = where + "." + Quote(item.key());
        const int bone = data.FindBone(item.key());
        if (bone < 0) return Fail(at, "no bone named " + Quote(item.key()));
        const Json& lines = item.value();
        if (!lines.is_object()) return Fail(at, "must be an object with rotate, translate and/or scale keys");
        if (!CheckKeys(lines, {"rotate", "translate", "scale"}, at)) return false;
        // The contains test is needed: on a const JSON object, operator[] with a missing key is
        // undefined behaviour. A bone with an empty object passes and adds no timeline.
        if (lines.contains("rotate")) {
            // The timeline is added first and its keys are read in place. The reference stays
            // valid because nothing else is added to out.rotates until the keys are done.
            RotateTimeline& line = out.rotates.emplace_back(RotateTimeline{bone, {}});
            if (!ReadKeys(lines["rotate"], at + ".rotate", true, number, line.keys)) return false;
        }
        if (lines.contains("translate")) {
            Vector2Timeline& line = out.translates.emplace_back(Vector2Timeline{bone, {}});
            if (!ReadKeys(lines["translate"], at + ".translate", true, pair, line.keys)) return false;
        }
        if (lines.contains("scale")) {
            Vector2Timeline& line = out.scales.emplace_back(Vector2Timeline{bone, {}});
            if (!ReadKeys(lines["scale"], at + ".scale", true, pair, line.keys)) return false;
        }
    }
    return true;
}

bool SkeletonJsonReader::ReadSlotTimelines(const Json& object, const std::string& where, Animation& out) {
    if (!object.is_object()) return Fail(where, "must be an object of slots by name");
    // Adapts ReadColor for ReadKeys. The attachment reader is built inside the loop instead,
    // because it depends on the slot.
    const auto color = [this](const Json& v, const std::string& at, Color& value) { return ReadColor(v, at, value); };
    for (const auto& item : object.items()) {
        const std::string at = where + "." + Quote(item.key());
        const int slot = data.FindSlot(item.key());
        if (slot < 0) return Fail(at, "no slot named " + Quote(item.key()));
        const Json& lines = item.value();
        if (!lines.is_object()) return Fail(at, "must be an object with attachment and/or color keys");
        if (!CheckKeys(lines, {"attachment", "color"}, at)) return false;
        if (lines.contains("attachment")) {
            // Captures the slot because the same attachment name may exist for one slot and not
            // for another.
            const auto name = [this, slot](const Json& v, const std::string& place, int& value) {
                if (!CheckAttachmentKnown(slot, v, place)) return false;
                // The check above has passed, so a value that is not null is a string and get_ref
                // cannot throw. Null becomes -1, a negative index like the one ReadRoot takes as
                // no attachment.
                value = v.is_null() ? -1 : data.FindAttachmentName(v.get_ref<const std::string&>());
                return true;
            };
            AttachmentTimeline& line = out.attachments.emplace_back(AttachmentTimeline{slot, {}});
            // The value is an index, which has no in-between states, so these keys may not carry a
            // curve.
            if (!ReadKeys(lines["attachment"], at + ".attachment", false, name, line.keys)) return false;
        }
        if (lines.contains("color")) {
            ColorTimeline& line = out.colors.emplace_back(ColorTimeline{slot, {}});
            if (!ReadKeys(lines["color"], at + ".color", true, color, line.keys)) return false;
        }
    }
    return true;
}

} // namespace lumo
