// What the play scene says, built headless from data/: every text a player can see on the main
// screens is in Indonesian, panel titles share one case, the shop never offers an amount of
// nothing, the settings name the build's version and closed floors show their own studio.
#include "PlayRun.h"

#include "platform/ui/Image.h"
#include "rewards/ProfitShopItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>

namespace lumo {
namespace {

// Words of English a player of ours would not expect in an Indonesian game. Loan words that the
// game uses as Indonesian (profit, rating, studio, host, total, OK, and "LEVEL", the word the
// renovation's markers end with) are not among them.
const std::set<std::string> kEnglishWords = {
    "the",     "and",      "you",     "your",   "get",      "buy",     "free",     "shop",
    "settings", "sound",   "music",   "close",  "watch",    "spin",    "back",     "welcome", "loading",
    "upgrade", "hire",     "claim",   "collect", "coins",   "money",   "diamonds", "diamond", "reward",
    "rewards", "income",   "earn",    "earnings", "offline", "multiplier", "boost", "floor",  "floors",
    "locked",  "unlock",   "wheel",   "lucky",  "prize",    "skip",    "ready",    "now",     "later",
    "yes",     "cancel",   "confirm", "done",   "hours",    "minutes", "seconds",  "days",    "speed",
    "tap",     "here",     "new",     "stars",  "play",     "tower",   "version",  "per",     "sec",
};
// Texts the game's rules quote word for word, English words and all, and the game's own name.
const std::vector<std::string> kQuoted = {"Total Revenue selama bermain:", "LUMO. Tower"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

// Every label shown now, by path, with its plain text.
void CollectShownTexts(const SceneObject& object, std::vector<std::pair<std::string, std::string>>& texts) {
    if (!object.activeInHierarchy()) return;
    if (const auto* label = object.GetComponent<Label>(); label != nullptr && !label->PlainText().empty()) {
        texts.emplace_back(PathOf(object), label->PlainText());
    }
    for (const auto& child : object.children()) CollectShownTexts(*child, texts);
}

// The English words of `text`, once the rules' own quotes are taken out.
std::vector<std::string> EnglishIn(std::string text) {
    for (const std::string& quote : kQuoted) {
        for (size_t at = text.find(quote); at != std::string::npos; at = text.find(quote)) text.erase(at, quote.size());
    }
    std::string spaced = Lower(text);
    for (char& c : spaced) {
        if (!std::isalpha(static_cast<unsigned char>(c))) c = ' ';
    }
    std::istringstream words(spaced);
    std::vector<std::string> found;
    for (std::string word; words >> word;) {
        if (kEnglishWords.contains(word)) found.push_back(word);
    }
    return found;
}

class PlayWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        run.emplace(folder.Path());
        run->Frames(3);
    }
    void TearDown() override { run.reset(); }

    // Opens a screen by tapping `button` and lets its stack slide in.
    void Open(const std::string& button) {
        ASSERT_TRUE(run->Tap(button)) << button;
        run->Wait(0.5);
    }
    void CloseWithBack() {
        run->headless->input().PushBack();
        run->Frames(2);
        run->Wait(0.5);
    }
    // Fails the test for every English word on the screen shown now.
    void ExpectIndonesian(const std::string& screen) {
        std::vector<std::pair<std::string, std::string>> texts;
        CollectShownTexts(run->engine.scene()->root(), texts);
        EXPECT_FALSE(texts.empty()) << screen;
        for (const auto& [path, text] : texts) {
            for (const std::string& word : EnglishIn(text)) {
                ADD_FAILURE() << screen << ": \"" << word << "\" in " << path << " = \"" << text << "\"";
            }
        }
    }

    TempFolder folder;
    std::optional<PlayRun> run;
};

TEST(PlayWordsCheck, FindsEnglishWordsAndSparesTheQuotedOnes) {
    EXPECT_EQ(EnglishIn("Tap to COLLECT your coins!"), (std::vector<std::string>{"tap", "collect", "your", "coins"}));
    EXPECT_TRUE(EnglishIn("Total Revenue selama bermain:\nRp1 Juta").empty());
    EXPECT_TRUE(EnglishIn("PROFIT X3 AKTIF").empty());
}

// The main screens one after another, each walked for every label it shows.
TEST_F(PlayWordsTest, EveryShownTextOfTheMainScreensIsIndonesian) {
    ExpectIndonesian("a new game's tower");
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    run->Wait(1.0);
    ExpectIndonesian("the tower with its first floor open");
    const std::vector<std::pair<std::string, std::string>> screens = {
        {"play/header/settings", "the settings"},
        {"play/footer/shop", "the shop"},
        {"play/footer/info", "the information screen"},
        {"play/footer/renovation", "the renovation screen"},
        {"play/header/boost", "the boost panel"},
        {"play/header/wheel", "the lucky wheel"},
    };
    for (const auto& [button, screen] : screens) {
        Open(button);
        ExpectIndonesian(screen);
        CloseWithBack();
    }
    // The information screen's other two tabs.
    Open("play/footer/info");
    for (const char* tab : {"tonggak", "statistik"}) {
        Open(std::string("play/footerTabPopUp/infoPanel/tabs/") + tab);
        ExpectIndonesian(std::string("the information screen's tab ") + tab);
    }
    CloseWithBack();
    // A multiplier the diamonds do not cover: its notice.
    Open("play/footer/shop");
    ASSERT_TRUE(run->Tap("play/footerTabPopUp/shopPanel/multiplier-1/buy"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Shown("play/childPopUp/diamondsShort"));
    ExpectIndonesian("the diamonds-short notice");
}

// Every panel's title in capitals, as the shop's, the wheel's and the renovation's are.
TEST_F(PlayWordsTest, PanelTitlesShareOneCase) {
    const std::vector<std::string> titles = {
        "play/globalPopUp/settingsPanel/title",     "play/globalPopUp/boostPanel/title",
        "play/globalPopUp/dronePanel/title",        "play/globalPopUp/spinnerPanel/title",
        "play/footerTabPopUp/shopPanel/title",      "play/footerTabPopUp/renovationPanel/title",
        "play/childPopUp/diamondsShort/title",      "play/childPopUp/adNotFinished/title",
        "play/childPopUp/adNotReady/title",         "play/childPopUp/profitBought/title",
        "play/childPopUp/ratingBought/title",       "play/childPopUp/saveFailing/title",
        "play/childPopUp/savedAgain/title",         "play/childPopUp/quitUnsaved/title",
        "play/childPopUp/review/title",
    };
    for (const std::string& path : titles) {
        const std::string title = run->Text(path);
        ASSERT_EQ(title.find("<missing"), std::string::npos) << title;
        std::string upper = title;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        EXPECT_EQ(title, upper) << path;
    }
}

// While no studio earns, each profit offer says so where its amount would be "RP0"; once one
// earns on its own the amount is back.
TEST_F(PlayWordsTest, TheShopSaysNoStudioEarnsInsteadOfAnAmountOfNothing) {
    const std::string shop = "play/footerTabPopUp/shopPanel/";
    Open("play/footer/shop");
    for (int offer = 1; offer <= 3; ++offer) {
        SCOPED_TRACE(offer);
        const std::string card = shop + "profit-" + std::to_string(offer);
        ASSERT_TRUE(run->Shown(card));
        EXPECT_TRUE(run->Shown(card + "/nothingEarns"));
        EXPECT_EQ(run->Text(card + "/nothingEarns"), ProfitShopItem::kNothingEarnsText);
        EXPECT_FALSE(run->Shown(card + "/amount")) << run->Text(card + "/amount");
    }
    CloseWithBack();
    // An open floor without a host earns only when tapped: still nothing to sell.
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    run->Wait(1.0);
    Open("play/footer/shop");
    EXPECT_TRUE(run->Shown(shop + "profit-1/nothingEarns"));
    CloseWithBack();
    // With a host it earns on its own, and the offers sell what it earns.
    DataManager::Instance()->localSave.primaryCurrency->amount = 1e9;
    ASSERT_TRUE(run->Tap("play/tower/floor-1/hire/level"));
    ASSERT_TRUE(run->Tap("play/tower/floor-1/hire/upgrade"));
    run->Wait(0.5);
    Open("play/footer/shop");
    for (int offer = 1; offer <= 3; ++offer) {
        SCOPED_TRACE(offer);
        const std::string card = shop + "profit-" + std::to_string(offer);
        EXPECT_FALSE(run->Shown(card + "/nothingEarns"));
        ASSERT_TRUE(run->Shown(card + "/amount"));
        EXPECT_NE(Lower(run->Text(card + "/amount")), "rp0");
    }
}

TEST_F(PlayWordsTest, TheSettingsNameTheSwitchesAndTheBuildsVersion) {
    Open("play/header/settings");
    const std::string panel = "play/globalPopUp/settingsPanel/";
    EXPECT_EQ(run->Text(panel + "sound/caption"), "Suara");
    EXPECT_EQ(run->Text(panel + "music/caption"), "Musik");
    EXPECT_TRUE(run->Shown(panel + "about/name"));
    EXPECT_EQ(run->Text(panel + "about/version"), std::string("Versi ") + LUMO_EXPECTED_VERSION);
}

// A closed floor's leaves have windows onto that floor's own studio, dimmed; they part with the
// leaves when the floor opens.
TEST_F(PlayWordsTest, ClosedFloorsShowTheirOwnStudioThroughTheDoors) {
    std::set<std::string> studios;
    for (int order = 1; order <= PlayScene::kFloorCount; ++order) {
        SCOPED_TRACE(order);
        const std::string floor = "play/tower/floor-" + std::to_string(order);
        const std::string background = run->FloorOfOrder(order).background;
        for (const char* leaf : {"/door/left/window", "/door/right/window"}) {
            ASSERT_TRUE(run->Shown(floor + leaf));
            const Image& inside = run->ComponentAt<Image>(floor + leaf + "/studio");
            EXPECT_EQ(inside.sprite(), background);
            EXPECT_LT(inside.color().r, 0.8f) << "seen through the glass, dimmed";
        }
        EXPECT_FALSE(run->Text(floor + "/door/plate/name").empty());
        studios.insert(background);
    }
    EXPECT_EQ(studios.size(), static_cast<size_t>(PlayScene::kFloorCount)) << "each floor its own studio";
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    run->Wait(1.5);
    EXPECT_FALSE(run->Shown("play/tower/floor-1/door/left/window"));
    EXPECT_FALSE(run->Shown("play/tower/floor-1/door/right/window"));
}

} // namespace
} // namespace lumo
