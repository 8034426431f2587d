// Tower skins: the shipped records and their faults, the skin changer, a skin reaching every
// skinned part, the skin-size rule, the roof's fence and host, and the lobby's re-layout.
#include "support/TowerTestFixture.h"

#include "economy/PreferenceKeys.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "tower/Helpers.h"

namespace lumo::test {
namespace {

using PreferenceKeys::PREF_ACTIVE_SKIN;

// A skin whose pictures are named after it ("<tag>/roof.svg" ...), standing the host at `host`.
TowerSkin NamedSkin(const std::string& tag, Vector2 host) {
    // Putting the tag in front of each path keeps two skins' pictures apart, so one sprite check
    // tells both which skin reached a part and whether the part took the right picture: the tag
    // "look" gives "look/fence.svg" for the fence and for nothing else.
    TowerSkin skin;
    skin.name = tag;
    skin.rooftop = tag + "/roof.svg";
    skin.fence = tag + "/fence.svg";
    skin.floorClose = tag + "/front-closed.svg";
    skin.floorOpen = tag + "/front-open.svg";
    skin.lobby = tag + "/lobby.svg";
    skin.underground = tag + "/underground.svg";
    skin.doorLeft = tag + "/door-left.svg";
    skin.doorRight = tag + "/door-right.svg";
    skin.hostPosition = host;
    return skin;
}

TEST(TowerSkinRecords, TheShippedSkinsNameTheirLooksAndArtThatExists) {
    std::string error;
    const std::optional<std::vector<TowerSkin>> skins =
        TowerSkinRecords::LoadFile(std::string(LUMO_TEST_DATA_DIR) + "/" + kTowerSkinsFile, &error);
    ASSERT_TRUE(skins.has_value()) << error;
    // An ASSERT, not an EXPECT: names below has three entries and the loop runs to skins->size(),
    // so a fourth skin would read past the array.
    ASSERT_EQ(skins->size(), 3u);
    // The order is part of the data. A skin's index picks its art folder, so skin 1 keeps its
    // pictures under art/tower/skin-1/, and the same index is what ChangeSkin takes and
    // PREF_ACTIVE_SKIN stores. Reordering the records would give a stored number another look.
    const char* const names[] = {"LUMO. 1.0", "LUMO. 2.0", "LUMO. 3.0"};
    for (size_t k = 0; k < skins->size(); ++k) {
        const TowerSkin& skin = (*skins)[k];
        SCOPED_TRACE(skin.name);
        EXPECT_EQ(skin.name, names[k]);
        for (const std::string* picture : {&skin.rooftop, &skin.fence, &skin.floorClose, &skin.floorOpen, &skin.lobby,
                                           &skin.underground, &skin.doorLeft, &skin.doorRight}) {
            // With position 0, rfind can match only at the very start, so a result of 0 means
            // "begins with this folder".
            EXPECT_EQ(picture->rfind("art/tower/skin-" + std::to_string(k) + "/", 0), 0u) << *picture;
            EXPECT_TRUE(FileSystem::ReadTextFile(std::string(LUMO_TEST_DATA_DIR) + "/" + *picture).has_value()) << *picture;
        }
        // The host stands on the roof deck: inside the 720 x 260 roof, below its middle.
        EXPECT_LE(std::abs(skin.hostPosition.x), 360.0f);
        // Positions count from the roof's middle with y growing upwards, so the limits are half
        // the roof's size, 360 across and 130 down, and a host below the middle has a negative y.
        EXPECT_LT(skin.hostPosition.y, 0.0f);
        EXPECT_GT(skin.hostPosition.y, -130.0f);
    }
}

TEST(TowerSkinRecords, AMalformedFileIsRefusedNamingTheFileAndTheSkin) {
    // A complete record that the cases below reuse whole or cut short, so each bad file has one
    // intended fault.
    const std::string good = R"({"name":"a","rooftop":"r","fence":"f","floorClose":"c","floorOpen":"o","lobby":"l",)"
                             R"("underground":"u","doorLeft":"dl","doorRight":"dr","hostPosition":{"x":0,"y":-100}})";
    struct Case {
        const char* name;
        std::string text; // empty: no file at all
        const char* message;
    };
    // Skins are counted from 0, and the first bad field is the one named: in "missing picture"
    // skin 0 is good and skin 1 has a name and a rooftop, so the complaint is about its "fence".
    // "bad position" keeps the good record up to "hostPosition", comma included, and puts a list
    // where the object belongs.
    const Case cases[] = {
        {"no file", "", "skins.json: cannot be read"},
        {"not json", "{skins", "skins.json: not valid JSON"},
        {"no list", R"({"looks":[]})", "skins.json: no \"skins\" list with at least one skin"},
        {"empty list", R"({"skins":[]})", "skins.json: no \"skins\" list with at least one skin"},
        {"missing picture", R"({"skins":[)" + good + R"(,{"name":"b","rooftop":"r"}]})",
         "skins.json: skin 1: \"fence\" should be a picture path"},
        {"wrong kind", R"({"skins":[{"name":7}]})", "skins.json: skin 0: \"name\" should be a picture path"},
        {"bad position", R"({"skins":[)" + good.substr(0, good.find("\"hostPosition\"")) + R"("hostPosition":[0,1]}]})",
         "skins.json: skin 0: \"hostPosition\" should be {\"x\": number, \"y\": number}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that "no file" does not find the skins.json an earlier
        // case wrote.
        TempFolder folder;
        const std::filesystem::path file = folder.Path() / "skins.json";
        if (!c.text.empty()) {
            ASSERT_TRUE(FileSystem::WriteTextFileAtomic(file, c.text));
        }
        std::string error;
        EXPECT_FALSE(TowerSkinRecords::LoadFile(file, &error).has_value());
        // The whole text is compared. It starts with the bare file name although LoadFile was
        // given the full path.
        EXPECT_EQ(error, c.message);
    }
    // The shared record has to load by itself, or the refusals above could come from a fault in it
    // rather than from the one each case plants.
    std::string error;
    const auto one = TowerSkinRecords::FromJson(R"({"skins":[)" + good + "]}", &error);
    ASSERT_TRUE(one.has_value()) << error;
    EXPECT_EQ((*one)[0].doorRight, "dr");
    EXPECT_EQ((*one)[0].hostPosition, (Vector2{0.0f, -100.0f}));
}

TEST_F(TowerTest, TheSkinTheRatingsEarnedReachesTheTowerThroughTheChanger) {
    Launch({.skinChanger = true});
    Frames(1);
    EXPECT_EQ(Data().services.skinChanger, parts.skinChanger) << "the changer offered itself to the service";
    // Compared by address: the tower points into the changer's own list, so that list's elements
    // must stay where they are while one of them is in force.
    EXPECT_EQ(tower().selectedSkin, &parts.skinChanger->towerSkins[0]);
    // The fallback of -1 is no skin's number, so reading 0 proves that the first skin was really
    // stored and not merely assumed.
    EXPECT_EQ(store->GetInt(PREF_ACTIVE_SKIN, -1), 0);
    EXPECT_EQ(TowerSkinChanger::Instance(), parts.skinChanger);
}

TEST_F(TowerTest, ChangeSkinStoresOnRequestAndNextSkinGoesRoundWithoutStoring) {
    Launch({.skinChanger = true});
    Frames(1);
    TowerSkinChanger& changer = *parts.skinChanger;
    LogCapture log;
    changer.ChangeSkin(2, true);
    EXPECT_TRUE(log.Contains("==Change Tower Skin"));
    EXPECT_EQ(changer.selectedId, 2);
    EXPECT_EQ(tower().selectedSkin, &changer.towerSkins[2]);
    EXPECT_EQ(store->GetInt(PREF_ACTIVE_SKIN, -1), 2);

    changer.NextSkin();
    EXPECT_EQ(changer.selectedId, 0) << "after the last skin comes the first";
    EXPECT_EQ(tower().selectedSkin, &changer.towerSkins[0]);
    changer.NextSkin();
    EXPECT_EQ(changer.selectedId, 1);
    EXPECT_EQ(tower().selectedSkin, &changer.towerSkins[1]);
    EXPECT_EQ(store->GetInt(PREF_ACTIVE_SKIN, -1), 2) << "NextSkin does not store";

    // The list holds 0 to 2, so 3 is the first number past it. Storing is asked for as well, to
    // show that a refused number does not reach the preference either.
    changer.ChangeSkin(3, true);
    EXPECT_EQ(changer.selectedId, 1) << "a number past the list changes nothing";
    EXPECT_EQ(store->GetInt(PREF_ACTIVE_SKIN, -1), 2);
}

TEST_F(TowerTest, ASkinChangeReachesTheFloorsTheRoofAndTheLobby) {
    Launch();
    // Owning floor 1 but not floor 2 brings out both fronts: the first takes floorOpen, the second
    // floorClose.
    Record(1).owned = 1;
    const TowerSkin skin = NamedSkin("look", {0.0f, -100.0f});
    tower().ChangeSkin(&skin);
    EXPECT_EQ(tower().selectedSkin, &skin);
    EXPECT_EQ(Controller(1)->floorSkin->sprite(), "look/front-open.svg");
    EXPECT_EQ(Controller(2)->floorSkin->sprite(), "look/front-closed.svg");
    EXPECT_EQ(parts.globalHost->roof->sprite(), "look/roof.svg");
    EXPECT_EQ(parts.globalHost->fence->sprite(), "look/fence.svg");
    EXPECT_EQ(parts.base->lobby->sprite(), "look/lobby.svg");

    // Refreshes that pass another skin still show the one in force.
    const TowerSkin other = NamedSkin("other", {0.0f, -100.0f});
    parts.base->SetSkin(&other);
    parts.globalHost->SetSkin(&other);
    EXPECT_EQ(parts.base->lobby->sprite(), "look/lobby.svg");
    EXPECT_EQ(parts.globalHost->roof->sprite(), "look/roof.svg");
    // The skin is a local of this test while the tower belongs to the fixture and outlives it, so
    // the tower has to let go of the pointer before the test body ends.
    tower().ChangeSkin(nullptr);
}

TEST_F(TowerTest, TheSkinSizeRuleScalesEachAxisByTheNewPictureOverTheOld) {
    Launch();
    renderer().sizes = {{"old.svg", {100.0f, 50.0f}}, {"wide.svg", {200.0f, 50.0f}}, {"tall.svg", {100.0f, 150.0f}},
                        {"small.svg", {50.0f, 25.0f}}};
    struct Case {
        const char* shows;
        const char* next;
        Vector2 size;
    };
    // The box starts at 300 x 80 and each axis is multiplied by next over shown. From old to tall
    // the width keeps 100/100 and the height takes 150/50, giving 80 * 3 = 240; from old to small
    // both axes halve. If either picture has no known size there is no ratio, and the box stays.
    const Case cases[] = {
        {"old.svg", "wide.svg", {600.0f, 80.0f}},    // twice as wide: twice the width
        {"old.svg", "tall.svg", {300.0f, 240.0f}},
        {"old.svg", "small.svg", {150.0f, 40.0f}},
        {"old.svg", "unknown.svg", {300.0f, 80.0f}}, // a picture of no known size keeps the box
        {"unknown.svg", "wide.svg", {300.0f, 80.0f}},
    };
    SceneObject* holder = MakeRectObject(run->engine.scene()->root(), "picture", {}, {300.0f, 80.0f});
    Image* image = AddImage(*holder, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shows) + " -> " + c.next);
        image->SetSprite(c.shows);
        // The call only returns the size and leaves the holder's box alone, which is why every
        // case can start from the same 300 x 80.
        EXPECT_EQ(Helpers::GetSkinImageSize(*image, c.next), c.size);
    }
}

TEST_F(TowerTest, TheRoofKeepsItsScaleAndTheFenceAndHostMoveToTheSkinsPosition) {
    Launch();
    const TowerSkin skin = NamedSkin("look", {30.0f, -120.0f});
    renderer().sizes = {{"look/roof.svg", {1440.0f, 260.0f}}, {"look/fence.svg", {720.0f, 80.0f}}};
    SceneObject& figure = parts.globalHost->host->object();
    // Read before the change, since the host takes only the skin's y. For {30, -120} the fence
    // goes to both numbers, while the host goes to -120 and keeps this x.
    const float hostX = figure.rect()->anchoredPosition.x;
    parts.globalHost->SetSkin(&skin);
    EXPECT_EQ(parts.globalHost->roof->object().RectSize(), (Vector2{1440.0f, 260.0f}));
    EXPECT_EQ(parts.globalHost->fence->object().RectSize(), (Vector2{720.0f, 80.0f}));
    EXPECT_EQ(parts.globalHost->fence->object().rect()->anchoredPosition, skin.hostPosition);
    EXPECT_EQ(figure.rect()->anchoredPosition, (Vector2{hostX, -120.0f})) << "the host keeps its place across";
}

TEST_F(TowerTest, ALobbyOfAnotherHeightMovesWhatIsBelowAtOnce) {
    Launch();
    const TowerSkin skin = NamedSkin("look", {0.0f, -100.0f});
    renderer().sizes = {{"look/lobby.svg", {720.0f, 440.0f}}};
    const float undergroundBefore = parts.underground->rect()->anchoredPosition.y;
    // No Frame() may be put between this call and the checks: the frame's own layout could then
    // move the column and hide a ChangeSkin that did not.
    tower().ChangeSkin(&skin);
    EXPECT_FLOAT_EQ(parts.lobby->RectSize().y, 440.0f);
    EXPECT_FLOAT_EQ(parts.base->lobby->object().RectSize().y, 440.0f);
    EXPECT_FLOAT_EQ(parts.underground->rect()->anchoredPosition.y, undergroundBefore - 220.0f)
        << "the tower's column is laid out again without waiting for the frame";
    tower().ChangeSkin(nullptr);
}

} // namespace
} // namespace lumo::test
