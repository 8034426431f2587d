/*
 * Pins down how skeleton JSON is read: what a good file turns into, which defaults fill the gaps,
 * and how a bad file is refused. Good input goes through ParseOrFail and is checked by table
 * index, with -1 standing for no parent, no attachment or a name not found. Bad input goes
 * straight to SkeletonData::Parse in two tables of cases, where the result must be null and the
 * error must contain a given fragment. WithBasics supplies the surrounding file for the animation
 * cases, so their text holds just the animations object. The last two tests read from disk: the
 * example in the format document, and a path that does not exist.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/skeleton/SkeletonTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

using testing::kArmSkeleton;
using testing::ParseOrFail;

TEST(SkeletonDataTest, ReadsTheTablesInFileOrder) {
    const auto data = ParseOrFail(kArmSkeleton);
    ASSERT_EQ(data->Bones().size(), 3u);
    EXPECT_EQ(data->FindBone("hand"), 2);
    // Parents are stored as indices into the same table. A parent must be listed before its child,
    // so its index is the smaller one, and a root has -1.
    EXPECT_EQ(data->Bones()[2].parent, 1);
    EXPECT_EQ(data->Bones()[0].parent, -1);
    EXPECT_FLOAT_EQ(data->Bones()[1].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->Bones()[1].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(data->Bones()[1].length, 5.0f);
    ASSERT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->Slots()[1].name, "hand");
    EXPECT_EQ(data->Slots()[1].bone, 2);
    // The expected alpha is written as byte / 255, the way a two-digit hex pair maps to 0..1; 0x80
    // is 128, about 0.502.
    EXPECT_EQ(data->Slots()[1].color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(data->Slots()[1].attachment, data->FindAttachmentName("fist"));
    // A slot may start with nothing shown, and -1 marks that.
    EXPECT_EQ(data->Slots()[2].attachment, -1);
    EXPECT_NE(data->FindSkin("red"), nullptr);
    EXPECT_NE(data->DefaultSkin(), nullptr);
    // Unknown names are an ordinary result, not an error: skin lookups return null, while bone and
    // slot lookups return -1.
    EXPECT_EQ(data->FindSkin("green"), nullptr);
    EXPECT_EQ(data->FindBone("leg"), -1);
    EXPECT_EQ(data->FindSlot("leg"), -1);
}

// The input leaves out each optional key that is checked below. Scale has to default to 1 and not
// 0, since a zero scale would collapse the bone or picture to nothing.
TEST(SkeletonDataTest, MissingOptionalKeysTakeTheirDefaults) {
    const auto data = ParseOrFail(R"({
      "bones": [{"name": "only"}],
      "slots": [{"name": "s", "bone": "only", "attachment": "pic"}],
      "skins": {"default": {"s": {"pic": {"image": "p.svg", "width": 3, "height": 4}}}},
      "animations": {"nod": {"bones": {"only": {"rotate": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}}}}
    })");
    const BoneData& bone = data->Bones()[0];
    EXPECT_EQ(bone.parent, -1);
    EXPECT_EQ(bone.x, 0.0f);
    EXPECT_EQ(bone.y, 0.0f);
    EXPECT_EQ(bone.rotation, 0.0f);
    EXPECT_EQ(bone.scaleX, 1.0f);
    EXPECT_EQ(bone.scaleY, 1.0f);
    EXPECT_EQ(bone.length, 0.0f);
    EXPECT_EQ(data->Slots()[0].color, Color{});
    const AttachmentData* pic = data->DefaultSkin()->Find(0, data->FindAttachmentName("pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->x, 0.0f);
    EXPECT_EQ(pic->rotation, 0.0f);
    EXPECT_EQ(pic->scaleX, 1.0f);
    EXPECT_EQ(pic->scaleY, 1.0f);
    EXPECT_EQ(pic->color, Color{});
    // With no offset, no rotation and unit scale, the attachment's local transform must equal a
    // default Affine2.
    EXPECT_EQ(pic->local, Affine2{});
    const Animation* nod = data->FindAnimation("nod");
    ASSERT_NE(nod, nullptr);
    EXPECT_EQ(nod->rotates[0].keys[0].curve.type, CurveType::Linear);
    EXPECT_FLOAT_EQ(nod->Duration(), 0.5f);
}

TEST(SkeletonDataTest, AnimationDurationIsItsLastKeyAcrossAllTimelines) {
    const auto data = ParseOrFail(kArmSkeleton);
    // The latest key of any timeline counts: swing's rotate keys run to 3 s although its translate
    // keys end at 2 s.
    EXPECT_FLOAT_EQ(data->FindAnimation("swing")->Duration(), 3.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("late")->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("cap-blink")->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("still")->Duration(), 0.0f);
    EXPECT_EQ(data->FindAnimation("fly"), nullptr);
}

TEST(SkeletonDataTest, ColoursReadWithAndWithoutAlpha) {
    const auto data = ParseOrFail(R"({"bones": [{"name": "b"}], "slots": [
      {"name": "a", "bone": "b", "color": "#336699"},
      {"name": "c", "bone": "b", "color": "#ff00cc40"}]})");
    // Six digits leave alpha at 1, and eight digits take it from the last pair. For example 0x33
    // is 51, and 51 / 255 is 0.2; 0x40 is 64, which gives an alpha of about 0.251.
    EXPECT_EQ(data->Slots()[0].color, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}));
    EXPECT_EQ(data->Slots()[1].color, (Color{1.0f, 0.0f, 0xcc / 255.0f, 0x40 / 255.0f}));
}

// One refused input. The fragment may leave out the start of the path, so a case checks just as
// much of the message as it spells out.
struct BadFile {
    const char* text;
    const char* message; // a fragment the error must contain
};

// Wraps one bone "b", one slot "s" on it showing "pic", and a default skin with "pic" around
// the given extra keys, so each case only writes the part it breaks.
std::string WithBasics(const std::string& animations) {
    // The argument is pasted in as the whole value of "animations", braces included, without any
    // escaping. The slot's "pic" has to exist in the skin, or the file would be refused for that
    // instead of for the fault under test.
    return R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "attachment": "pic"}],
               "skins": {"default": {"s": {"pic": {"image": "p.svg", "width": 1, "height": 1}}}},
               "animations": )" + animations + "}";
}

TEST(SkeletonDataTest, MalformedFilesAreRefusedWithTheProblemNamed) {
    const std::vector<BadFile> cases = {
        {"{\"bones\": [", "not valid JSON"},
        {"{\"bones\": [{\"name\": \"b\"}],\n  \"slots\": [}", "line 2"},
        {"", "not valid JSON"},
        {"[]", "one JSON object"},
        {"{}", "has no \"bones\""},
        {R"({"bones": []})", "bones: must be a non-empty list"},
        {R"({"bones": [{"name": "a"}], "version": 2})", "version: must be 1"},
        {R"({"bones": [{"name": "a"}], "colour": 1})", "unknown key \"colour\""},
        {R"({"bones": [{"name": ""}]})", "bones[0].name: must be a non-empty string"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1].name: a second bone named \"a\""},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent: \"b\" is not a bone listed before it"},
        {R"({"bones": [{"name": "a", "x": "3"}]})", "bones[0].x: must be a number"},
        {R"({"bones": [{"name": "a", "y": 1e300}]})", "bones[0].y: is out of range"},
        {R"({"bones": [{"name": "a", "rotaton": 3}]})", "bones[0]: unknown key \"rotaton\""},
        {R"({"bones": [{"name": "a", "length": -1}]})", "bones[0].length: must not be negative"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})", "slots[0].bone: no bone named \"nope\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})",
         "slots[1].name: a second slot named \"s\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345"}]})",
         "slots[0].color: must be a colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345G"}]})",
         "slots[0].color: must be a colour"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "ghost"}]})",
         "slots[0].attachment: no skin has an attachment \"ghost\" for slot \"s\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"x": {"nope": {}}}})",
         "skins.\"x\".\"nope\": no slot named \"nope\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"pic": {"width": 1, "height": 1}}}}})",
         "skins.\"default\".\"s\".\"pic\".image: must be a picture path"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"pic": {"image": "p.svg", "height": 1}}}}})",
         "skins.\"default\".\"s\".\"pic\": has no \"width\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"pic": {"image": "p.svg", "width": 0, "height": 1}}}}})",
         "width and height must be positive"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"pic": {"image": "p.svg", "width": 1, "height": 1, "tint": "#fff"}}}}})",
         "unknown key \"tint\""},
    };
    for (const BadFile& c : cases) {
        // Declared inside the loop so that a message left by the previous case cannot satisfy this
        // one.
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(c.text, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nwanted: " << c.message;
    }
}

TEST(SkeletonDataTest, MalformedAnimationsAreRefusedWithTheKeyNamed) {
    // These cases also fix the rules for keys. Times must strictly increase, so 0.5 after 0.5 is
    // refused. A Bezier curve needs four numbers, with cx1 and cx2 within 0..1 because they are
    // time coordinates; cy values may go beyond that range to overshoot. Attachment keys accept no
    // curve at all, not even "linear", since there is nothing to blend between two pictures.
    const std::vector<BadFile> cases = {
        {R"({"walk": {"bones": {"nope": {}}}})", "animations.\"walk\".bones.\"nope\": no bone named \"nope\""},
        {R"({"walk": {"slots": {"nope": {}}}})", "animations.\"walk\".slots.\"nope\": no slot named \"nope\""},
        {R"({"walk": {"sounds": {}}})", "animations.\"walk\": unknown key \"sounds\""},
        {R"({"walk": {"bones": {"b": {"spin": []}}}})", "animations.\"walk\".bones.\"b\": unknown key \"spin\""},
        {R"({"walk": {"bones": {"b": {"rotate": []}}}})", "bones.\"b\".rotate: must be a non-empty list of keys"},
        {R"({"walk": {"bones": {"b": {"rotate": [{"value": 1}]}}}})", "rotate[0]: has no \"time\""},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 1}]}}}})", "rotate[0]: has no \"value\""},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": -1, "value": 1}]}}}})", "rotate[0].time: must not be negative"},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.5, "value": 2}]}}}})",
         "animations.\"walk\".bones.\"b\".rotate[1].time: 0.5 is not after the previous key's 0.5"},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 0, "value": "ten"}]}}}})", "rotate[0].value: must be a number"},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 0, "value": 1, "curve": "bouncy"}]}}}})",
         "rotate[0].curve: unknown curve \"bouncy\""},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 0, "value": 1, "curve": [0.1, 0, 0.9]}]}}}})",
         "rotate[0].curve: must be \"linear\", \"stepped\" or a list"},
        {R"({"walk": {"bones": {"b": {"rotate": [{"time": 0, "value": 1, "curve": [1.2, 0, 0.5, 1]}]}}}})",
         "rotate[0].curve: cx1 and cx2 must lie in 0..1"},
        {R"({"walk": {"bones": {"b": {"translate": [{"time": 0, "value": [1]}]}}}})",
         "translate[0].value: must be a list of two numbers"},
        {R"({"walk": {"bones": {"b": {"scale": [{"time": 0, "value": [1, "2"]}]}}}})", "scale[0].value[1]: must be a number"},
        {R"({"walk": {"slots": {"s": {"attachment": [{"time": 0, "value": "ghost"}]}}}})",
         "slots.\"s\".attachment[0].value: no skin has an attachment \"ghost\" for slot \"s\""},
        {R"({"walk": {"slots": {"s": {"attachment": [{"time": 0, "value": 3}]}}}})",
         "attachment[0].value: must be an attachment name or null"},
        {R"({"walk": {"slots": {"s": {"attachment": [{"time": 0, "value": "pic", "curve": "linear"}]}}}})",
         "attachment[0]: unknown key \"curve\""},
        {R"({"walk": {"slots": {"s": {"color": [{"time": 0, "value": "red"}]}}}})", "color[0].value: must be a colour"},
        {R"({"walk": {"slots": {"s": {"colour": []}}}})", "slots.\"s\": unknown key \"colour\""},
        {R"({"walk": []})", "animations.\"walk\": must be an object"},
    };
    for (const BadFile& c : cases) {
        std::string error;
        // The surrounding file is valid, so a refusal can only come from the animations text of
        // the case.
        EXPECT_EQ(SkeletonData::Parse(WithBasics(c.text), &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "error: " << error << "\nwanted: " << c.message;
    }
}

TEST(SkeletonDataTest, AttachmentKeysMayHideTheSlotWithNull) {
    const auto data = ParseOrFail(WithBasics(R"({"hide": {"slots": {"s": {"attachment": [
        {"time": 0, "value": "pic"}, {"time": 0.25, "value": null}]}}}})"));
    const Animation* hide = data->FindAnimation("hide");
    ASSERT_NE(hide, nullptr);
    ASSERT_EQ(hide->attachments.size(), 1u);
    // Attachment names are resolved while reading, so a key holds an index, and a JSON null
    // becomes -1, the same value a slot has when it shows nothing.
    EXPECT_EQ(hide->attachments[0].keys[0].value, data->FindAttachmentName("pic"));
    EXPECT_EQ(hide->attachments[0].keys[1].value, -1);
}

// Keeps the documentation and the reader in step: a change to the format that breaks the
// documented example fails here, and so does rewording the heading the search relies on.
TEST(SkeletonDataTest, TheFormatDocumentsExampleIsAValidFile) {
    const auto doc = FileSystem::ReadTextFile(std::string(LUMO_TEST_DATA_DIR) + "/../docs/skeleton-format.md");
    ASSERT_TRUE(doc.has_value());
    // The complete example is the block after "A smaller complete file".
    const size_t heading = doc->find("A smaller complete file");
    ASSERT_NE(heading, std::string::npos);
    // Searching from the heading onwards skips JSON blocks that come earlier in the document.
    const size_t start = doc->find("```json\n", heading);
    ASSERT_NE(start, std::string::npos);
    // The opening fence with its newline is 8 characters long. Starting after it keeps the search
    // from finding the opening fence again, and the same 8 is taken off the length below, so only
    // the text between the fences is parsed.
    const size_t end = doc->find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    const auto data = ParseOrFail(doc->substr(start + 8, end - start - 8));
    EXPECT_EQ(data->Bones().size(), 3u);
    ASSERT_NE(data->FindAnimation("idle-kedip"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle-kedip")->Duration(), 2.0f);
}

TEST(SkeletonDataTest, LoadFileNamesTheFileAndLogsTheProblem) {
    // The capture has to exist before LoadFile runs, or the logged line would be missed. The
    // problem is expected in both places: in the error string for the caller and in the log.
    LogCapture log;
    std::string error;
    EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/skeletons/ghost.json", &error), nullptr);
    EXPECT_NE(error.find("ghost.json"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("ghost.json"));
}

} // namespace
} // namespace lumo
