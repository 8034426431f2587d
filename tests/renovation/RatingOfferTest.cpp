// The stars-for-diamonds offer: the stars a renovation would bring now on its text, and a button
// usable only from one whole star up, written when it starts and again on each refresh.
#include "support/EconomyFixture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "renovation/RatingOffer.h"

#include <memory>
#include <string>

namespace lumo::test {
namespace {

std::string Offered(const std::string& stars) { return "<sprite name=\"rating_star\"> " + stars; }

// The offer on its button with the stars' text beside it, over EconomyTest's game state.
class RatingOfferTest : public EconomyTest {
protected:
    RatingOfferTest() {
        Load();
        auto scene = std::make_unique<Scene>("play");
        SceneObject* object = scene->root().AddChild("buyRating");
        button = object->AddComponent<Button>();
        stars = object->AddChild("stars")->AddComponent<Label>("");
        offer = object->AddComponent<RatingOffer>();
        offer->button = button;
        offer->starsText = stars;
        engine.SetScene(std::move(scene));
    }

    // A renovation now brings 150 x sqrt(lifetime money / 10^15) stars less those received: with
    // 10^15 earned and `held` received, exactly 150 - held.
    void SetNext(double held, double lifetimeMoney = 1e15) {
        LocalSave& save = dm->localSave;
        save.currentRatings = held;
        save.lifetimeRatingBonus = 0.0;
        save.moneyTotalsOnLastPrestige = lifetimeMoney;
        save.primaryCurrency->totalAmount = 0.0;
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    Button* button = nullptr;
    Label* stars = nullptr;
    RatingOffer* offer = nullptr;
};

TEST_F(RatingOfferTest, TheButtonIsUsableFromOneWholeStar) {
    struct Case {
        const char* name;
        double held;
        double lifetimeMoney;
        const char* shown;
        bool usable;
    };
    const Case cases[] = {
        {"nothing to gain", 150.0, 1e15, "0", false},
        // The notation rounds to a whole star, but the button follows the stars themselves.
        {"just under a star", 149.01, 1e15, "1", false},
        {"exactly one star", 149.0, 1e15, "1", true},
        {"a star and a half", 148.5, 1e15, "2", true},
        {"a first renovation's worth", 0.0, 1e15, "150", true},
        {"millions", 0.0, 1e23, "1,5 Juta", true},
    };
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNext(c.held, c.lifetimeMoney);
        offer->Refresh();
        EXPECT_EQ(stars->text(), Offered(c.shown));
        EXPECT_EQ(button->interactable(), c.usable);
    }
}

TEST_F(RatingOfferTest, TheFirstFrameWritesTheOfferAndWithoutAGameStateNothingIsOffered) {
    SetNext(0.0);
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(stars->text(), Offered("150"));
    EXPECT_TRUE(button->interactable());

    Restart(); // the game state service is gone
    offer->Refresh();
    EXPECT_EQ(stars->text(), Offered("0"));
    EXPECT_FALSE(button->interactable());
}

} // namespace
} // namespace lumo::test
