/*
 * Lays out the settings panel and the store review prompt, and connects the controls that belong
 * to settings. The sound and music rows are built as pairs of overlapping buttons, whose objects
 * are handed back so that the services can later show the right one of each pair. Taps look the
 * services up at that moment, so the panel can be built before them. The review answers are
 * returned unconnected, while Wire binds opening and closing the settings panel.
 */
#include "scenes/SettingsBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"

#include <string>

#ifndef LUMO_VERSION
// Used when the build defines no version; the panel then reads "Versi 0.0.0".
#define LUMO_VERSION "0.0.0"
#endif

namespace lumo {
namespace {

using widgets::OnPanel;
using widgets::Text;

// Both buttons sit in the same place on the row, so just one of them should be active at a time.
struct SwitchRow {
    Button& on;  // shown while the setting is on; a tap turns it off
    Button& off; // shown while it is off; a tap turns it on
};

// Child names are built from `name`: "sound" gives "soundOnBtn" and "soundOffBtn". The pictures
// and the caption are not raycast targets, which leaves taps to the buttons.
SwitchRow MakeSwitchRow(SceneObject& panel, const std::string& name, float y, const std::string& icon,
                        const std::string& caption) {
    SceneObject* row = MakeRectObject(panel, name, {0.0f, y}, {480.0f, 90.0f});
    // Each switch on a row of its own, like the information screen's rows.
    AddImage(*MakeStretchedObject(*row, "plate"), "art/ui/stat-row.svg")->raycastTarget = false;
    AddImage(*MakeRectObject(*row, "icon", {-200.0f, 0.0f}, {64.0f, 64.0f}), icon)->raycastTarget = false;
    SceneObject* text = MakeRectObject(*row, "caption", {-60.0f, 0.0f}, {200.0f, 60.0f});
    // Warm white on the row's plum band.
    Label* label = AddLabel(*text, caption, 32.0f, palette::kWarmWhite, HorizontalAlignment::Left);
    label->SetBold(true);
    label->raycastTarget = false;
    Button* on = MakeButton(*row, name + "OnBtn", {160.0f, 0.0f}, {132.0f, 64.0f}, "art/ui/toggle-on.svg");
    Button* off = MakeButton(*row, name + "OffBtn", {160.0f, 0.0f}, {132.0f, 64.0f}, "art/ui/toggle-off.svg");
    // A new row starts in its on state; with both buttons active they would cover each other.
    off->object().SetActive(false);
    return SwitchRow{*on, *off};
}

// The services are made later in the build; the switches find them when tapped.
void ConnectSwitches(const SwitchRow& sound, const SwitchRow& music) {
    // Nothing is captured, and a tap does nothing while no service instance exists.
    sound.on.onClick.Connect([] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->SetSound(false);
    });
    sound.off.onClick.Connect([] {
        if (SfxManager* sfx = SfxManager::Instance()) {
            // Sound is switched on before the click is requested, so the click is played under the
            // new setting. Turning sound off plays none.
            sfx->SetSound(true);
            sfx->PlayButtonSfx();
        }
    });
    music.on.onClick.Connect([] {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetMusic(false);
    });
    music.off.onClick.Connect([] {
        if (BgmManager* bgm = BgmManager::Instance()) bgm->SetMusic(true);
    });
}

// Under the switches: the game's name and the version this build is, for a player's report.
void MakeAbout(SceneObject& panel) {
    // The block is 90 high and centred at -145, so it spans -190 to -100 and stays below the music
    // row, which ends at -50.
    SceneObject* about = MakeRectObject(panel, "about", {0.0f, -145.0f}, {480.0f, 90.0f});
    Image* rule = AddImage(*MakeRectObject(*about, "rule", {0.0f, 40.0f}, {420.0f, 2.0f}), "", palette::kPlum);
    // Keeps the plum but lowers its alpha to a quarter, so the line divides without standing out
    // as much as the text.
    rule->SetColor({palette::kPlum.r, palette::kPlum.g, palette::kPlum.b, 0.25f});
    rule->raycastTarget = false;
    OnPanel(Text(*about, "name", {0.0f, 12.0f}, {420.0f, 36.0f}, "LUMO. Tower", 26.0f, palette::kPlum));
    OnPanel(Text(*about, "version", {0.0f, -24.0f}, {420.0f, 30.0f}, SettingsBuilder::VersionText(), 22.0f,
                 palette::kPlum));
}

} // namespace

// The literal is wrapped in a std::string first so that + joins text; two plain character pointers
// cannot be added.
std::string SettingsBuilder::VersionText() { return std::string("Versi ") + LUMO_VERSION; }

SettingsPanel SettingsBuilder::BuildSettings(PopUpManager& globalPopUp) {
    PopUpItem& item = widgets::Panel(globalPopUp, "settingsPanel", {560.0f, 520.0f}, "PENGATURAN");
    SceneObject& panel = item.object();
    // Rows are 90 high, so centres at 105 and -5 put them at 60 to 150 and -50 to 40, with 20
    // between them.
    const SwitchRow sound = MakeSwitchRow(panel, "sound", 105.0f, "art/ui/sound.svg", "Suara");
    const SwitchRow music = MakeSwitchRow(panel, "music", -5.0f, "art/ui/music.svg", "Musik");
    ConnectSwitches(sound, music);
    MakeAbout(panel);
    Button* close = MakeButton(panel, "close", {230.0f, 206.0f}, {72.0f, 72.0f}, "art/ui/close.svg");
    // The switch objects are returned by reference and remain owned by the scene; the struct must
    // not outlive the panel.
    return SettingsPanel{item, *close,
                         SoundSwitches{sound.on.object(), sound.off.object(), music.on.object(), music.off.object()}};
}

ReviewPanel SettingsBuilder::BuildReview(PopUpManager& childPopUp) {
    PopUpItem& item = widgets::Panel(childPopUp, "review", {560.0f, 520.0f}, "SUKA LUMO. TOWER?");
    SceneObject& panel = item.object();
    OnPanel(Text(panel, "message", {0.0f, 70.0f}, {460.0f, 140.0f},
                 "Beri kami bintang di toko aplikasi, ya! Ulasanmu membantu studio kami tumbuh.", 26.0f,
                 palette::kPlum, false))
        ->SetWordWrap(true);
    // The yes button stands alone on the centre line, above the other two. Those are 210 wide at x
    // -125 and 125, so they span -230 to -20 and 20 to 230.
    Button* yes = MakeButton(panel, "yes", {0.0f, -60.0f}, {240.0f, 80.0f}, "art/ui/button-green.svg", "Ya", 32.0f);
    Button* later =
        MakeButton(panel, "later", {-125.0f, -170.0f}, {210.0f, 76.0f}, "art/ui/button-gold.svg", "Nanti", 28.0f);
    Button* no = MakeButton(panel, "no", {125.0f, -170.0f}, {210.0f, 76.0f}, "art/ui/button-grey.svg", "Tidak", 28.0f);
    return ReviewPanel{item, *yes, *later, *no};
}

// The handlers capture addresses of the pop-up and its manager, not of the `settings` struct, so a
// temporary struct may be passed. Call this once per panel, since a second call would connect the
// handlers again.
void SettingsBuilder::Wire(const SettingsPanel& settings, Button& settingsButton, PopUpManager& globalPopUp) {
    PopUpManager* global = &globalPopUp;
    PopUpItem* panel = &settings.panel;
    settingsButton.onClick.Connect([global, panel] { global->ShowPopUp(panel); });
    settings.close.onClick.Connect([global] { global->CloseLastPopUpToBottom(); });
}

} // namespace lumo
