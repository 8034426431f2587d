// The footer: the information, shop and renovation tabs along the bottom of the screen.
#include "scenes/PlayScene.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"

namespace lumo {
namespace {

// Tab centres from the footer's centre (y up); a raised tab stands 50 units higher.
constexpr float kTabY = -25.0f;
constexpr Vector2 kTabSize{140.0f, 110.0f};

Button* Tab(SceneObject& footer, std::string name, float x, const std::string& icon) {
    Button* tab = MakeButton(footer, std::move(name), {x, kTabY}, kTabSize, "art/ui/tab.svg");
    SceneObject* picture = MakeRectObject(tab->object(), "icon", {0.0f, 10.0f}, {72.0f, 72.0f});
    AddImage(*picture, icon)->raycastTarget = false;
    return tab;
}

} // namespace

void PlayScene::BuildFooter() {
    parts.footer = MakeRectObject(*parts.root, "footer", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                  {0.0f, kFooterHeight});
    AddImage(*parts.footer, "art/ui/footer.svg");
    parts.infoButton = Tab(*parts.footer, "info", -210.0f, "art/ui/info.svg");
    parts.rewards.shopButton = Tab(*parts.footer, "shop", 10.0f, "art/ui/shop.svg");
    parts.renovation.footerButton = Tab(*parts.footer, "renovation", 230.0f, "art/ui/renovation.svg");
}

} // namespace lumo
