/*
 * Creates the play scene's service components and connects them to interface objects built
 * elsewhere. BuildDataService comes first, since its result supplies the audio device and the data
 * manager that Wire needs. Wire then adds sound, music, optional analytics and the review prompt
 * to the same holder. The settings and review panels must exist by then, because their objects are
 * stored by address.
 */
#include "scenes/ServicesBuilder.h"

#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/GameData.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "presentation/GameClips.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "presentation/SilentAudio.h"
#include "scenes/PlayScene.h"
#include "scenes/SettingsBuilder.h"
#include "services/AnalyticsManager.h"
#include "services/StoreReviewScript.h"

#include <utility>

namespace lumo {
DataService ServicesBuilder::BuildDataService(SceneObject& holder, const PlayServices& play, GameData&& game) {
    // The loaded game is moved into the component, so the caller must not rely on its contents
    // afterwards.
    auto* data = holder.AddComponent<DataManagerComponent>(play.store, play.clock, std::move(game));
    AudioDevice* audio = play.audio;
    // Without an audio device a silent one is added to the holder, so the returned reference is
    // valid and later code needs no null check.
    if (audio == nullptr) audio = &holder.AddComponent<SilentAudio>()->device;
    return DataService{*data, *data->manager(), *audio};
}

ServicesHandles ServicesBuilder::Wire(const ServicesInputs& in) {
    SceneObject& holder = in.holder;
    AudioDevice& audio = in.dataService.audio;
    const GameClips& clips = GameClips::Shared();
    auto* sfx = holder.AddComponent<SfxManager>(audio, in.play.store);
    sfx->buttonSfx = clips.button;
    sfx->coinSfx = clips.coin;
    sfx->profitSfx = clips.profit;
    sfx->spinnerStartSfx = clips.spinnerStart;
    sfx->spinnerTickSfx = clips.spinnerTick;
    sfx->spinnerEndSfx = clips.spinnerEnd;
    sfx->soundOnBtn = &in.switches.soundOn;
    sfx->soundOffBtn = &in.switches.soundOff;
    auto* bgm = holder.AddComponent<BgmManager>(audio, in.play.store);
    bgm->music = clips.music;
    bgm->musicOnBtn = &in.switches.musicOn;
    bgm->musicOffBtn = &in.switches.musicOff;

    // Analytics is optional: with none supplied, no component is added and the manager's analytics
    // pointer is left as it was.
    if (in.play.analytics != nullptr) {
        in.dataService.manager.services.analytics =
            holder.AddComponent<AnalyticsManager>(*in.play.analytics, in.play.store);
    }
    // Braced initialisers are evaluated left to right, and the sound and music components already
    // exist here, so the review prompt is added last.
    return ServicesHandles{*sfx, *bgm, WireReviewPrompt(in)};
}

// The prompt's panel opens in the child stack; each answer is given and the panel closes.
StoreReviewScript& ServicesBuilder::WireReviewPrompt(const ServicesInputs& in) {
    auto* review = in.holder.AddComponent<StoreReviewScript>(in.play.store, in.play.urlOpener,
                                                             in.play.settings.StorePage());
    PopUpManager* child = &in.childPopUp;
    // The panel member is a reference, so this is the address of the pop-up itself and stays
    // usable after the ReviewPanel that carried it is gone.
    PopUpItem* panel = &in.review.panel;
    review->onShowReview.Connect([child, panel] { child->ShowPopUp(panel); });
    // Pairs each button with the method that answers for it, so a further answer needs just one
    // more entry here.
    const std::pair<Button*, void (StoreReviewScript::*)()> answers[] = {
        {&in.review.yes, &StoreReviewScript::OnClick_Yes},
        {&in.review.later, &StoreReviewScript::OnClick_Later},
        {&in.review.no, &StoreReviewScript::OnClick_No},
    };
    for (const auto& [button, answer] : answers) {
        // Pointers are captured by value because the table is local to this function. The answer
        // is given before the panel closes.
        button->onClick.Connect([review, answer, child] {
            (review->*answer)();
            child->CloseLastPopUpToBottom();
        });
    }
    return *review;
}

} // namespace lumo
