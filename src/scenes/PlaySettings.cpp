// The settings panel: the sound-effect and music switches. Each switch is a pair of buttons in
// one place, of which the sound services show exactly one; tapping it sets the other state.
#include "scenes/PlayScene.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"

namespace lumo {
namespace {

struct SwitchRow {
    Button* on = nullptr;  // shown while the setting is on; a tap turns it off
    Button* off = nullptr; // shown while it is off; a tap turns it on
};

SwitchRow MakeSwitchRow(SceneObject& panel, const std::string& name, float y, const std::string& icon,
                        const std::string& caption) {
    SceneObject* row = MakeRectObject(panel, name, {0.0f, y}, {480.0f, 90.0f});
    AddImage(*MakeRectObject(*row, "icon", {-200.0f, 0.0f}, {64.0f, 64.0f}), icon)->raycastTarget = false;
    SceneObject* text = MakeRectObject(*row, "caption", {-60.0f, 0.0f}, {200.0f, 60.0f});
    // Dark text on the light panel.
    Label* label = AddLabel(*text, caption, 32.0f, PlayScene::kPlum, HorizontalAlignment::Left);
    label->SetBold(true);
    label->raycastTarget = false;
    SwitchRow buttons;
    buttons.on = MakeButton(*row, name + "OnBtn", {160.0f, 0.0f}, {132.0f, 64.0f}, "art/ui/toggle-on.svg");
    buttons.off = MakeButton(*row, name + "OffBtn", {160.0f, 0.0f}, {132.0f, 64.0f}, "art/ui/toggle-off.svg");
    buttons.off->object().SetActive(false);
    return buttons;
}

} // namespace

void PlayScene::BuildSettingsPanel() {
    parts.settingsPanel = BuildPanel(*parts.globalPopUp, "settingsPanel", {560.0f, 480.0f}, "Pengaturan");
    SceneObject& panel = parts.settingsPanel->object();
    const SwitchRow sound = MakeSwitchRow(panel, "sound", 60.0f, "art/ui/sound.svg", "Suara");
    const SwitchRow music = MakeSwitchRow(panel, "music", -50.0f, "art/ui/music.svg", "Musik");
    parts.soundOn = &sound.on->object();
    parts.soundOff = &sound.off->object();
    parts.musicOn = &music.on->object();
    parts.musicOff = &music.off->object();
    // The services are made later in the build; the switches find them when tapped.
    sound.on->onClick.Connect([] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->SetSound(false);
    });
    sound.off->onClick.Connect([] {
        if (SfxManager* sfx = SfxManager::Instance()) {
            sfx->SetSound(true);
            sfx->PlayButtonSfx();
        }
    });
    music.on->onClick.Connect([] {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetMusic(false);
    });
    music.off->onClick.Connect([] {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetMusic(true);
    });
    parts.settingsClose = MakeButton(panel, "close", {230.0f, 190.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
}

} // namespace lumo
