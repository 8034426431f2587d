/*
 * Builds five pop-up notices on the child stack and turns events into calls that show them. Build
 * returns references to the notices and to the two read-outs placed on them; Show makes a callback
 * for one notice, which ConnectAdNotices and ListenForShortage attach to the advertisement and
 * shortage events. The references own nothing, so the stack and the notices must outlive the
 * callbacks.
 */
#include "scenes/NoticesBuilder.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "services/GameEvent.h"
#include "services/GameEventListener.h"
#include "services/RewardedAdRequest.h"

#include <memory>

namespace lumo {

std::function<void()> RewardNotices::Show(PopUpItem& notice) const {
    // Captures plain pointers rather than this, so the callback still works after the
    // RewardNotices value is gone.
    PopUpManager* stack = &child;
    PopUpItem* item = &notice;
    return [stack, item] { stack->ShowPopUp(item); };
}

void RewardNotices::ConnectAdNotices(RewardedAdRequest& request) const {
    // One flag shared by three handlers that outlive this call. Start, reward, close leaves it
    // true and shows nothing; start, close leaves it false and shows adNotFinished. Without the
    // reset at start, one earned reward would silence the notice for later advertisements.
    auto rewarded = std::make_shared<bool>(false);
    request.onAdStart.Connect([rewarded] { *rewarded = false; });
    request.onRewardedObtained.Connect([rewarded] { *rewarded = true; });
    request.onAdClose.Connect([rewarded, notFinished = Show(adNotFinished)] {
        if (!*rewarded) notFinished();
    });
    request.onAdNotReady.Connect(Show(adNotReady));
}

RewardNotices NoticesBuilder::Build(PopUpManager& child) {
    PopUpItem& diamondsShort =
        widgets::Notice(child, "diamondsShort", "BERLIAN KURANG",
                        "Berlianmu belum cukup. Dapatkan berlian dari drone dan roda keberuntungan!");
    PopUpItem& adNotFinished = widgets::Notice(child, "adNotFinished", "IKLAN BELUM SELESAI",
                                               "Tonton iklannya sampai habis untuk mendapatkan hadiahnya.");
    PopUpItem& adNotReady = widgets::Notice(child, "adNotReady", "IKLAN BELUM SIAP",
                                            "Belum ada iklan untukmu. Coba lagi sebentar lagi, ya!");
    PopUpItem& profitBought =
        widgets::Notice(child, "profitBought", "PROFIT DIDAPAT!", "Profit ini masuk ke kas studiomu:");
    SceneObject* amount = MakeRectObject(profitBought.object(), "amount", {0.0f, -30.0f}, {440.0f, 64.0f});
    CurrencyDisplay* bought = widgets::Money(*amount, 44.0f, palette::kGold);
    PopUpItem& multiplierBought = widgets::Notice(child, "multiplierBought", "Pengganda Didapat!",
                                                  "Berlaku untuk semua studio, selamanya. Penggandamu kini:");
    Label* factor = widgets::Text(multiplierBought.object(), "factor", {0.0f, -30.0f}, {440.0f, 64.0f}, "", 40.0f,
                                  palette::kGold);
    // Filled by position in the struct's declaration order; the notices share one type, so two
    // swapped entries would still compile.
    return RewardNotices{child,        diamondsShort, adNotFinished,    adNotReady,
                         profitBought, *bought,       multiplierBought, *factor};
}

void NoticesBuilder::ListenForShortage(SceneObject& holder, GameEvent& shortage, const RewardNotices& notices) {
    auto* listener = holder.AddComponent<GameEventListener>();
    listener->gameEvent = &shortage;
    listener->response.Connect(notices.Show(notices.diamondsShort));
}

} // namespace lumo
