#pragma once
#include <functional>
#include <optional>

namespace lumo {

class Button;
class DataManagerComponent;
class PopUpItem;
class PopUpManager;

// The footer's information screen as the play scene shows it: an item of the footer-tab stack.
struct InfoPanelHandles {
    PopUpItem& panel;
    Button& close;
    std::function<void()> opened; // refreshes the screen as it opens
};

// Hangs the information screen (authored by InfoPanelScene) into the footer-tab stack and binds
// the footer's info tab and the screen's close button to that stack.
class InfoPanelBuilder {
public:
    // None (and a warning in the log) when the screen could not be built.
    static std::optional<InfoPanelHandles> Build(PopUpManager& footerTab, const DataManagerComponent& data);
    // Without a screen the tab does nothing.
    static void Wire(const InfoPanelHandles* info, Button& infoButton, PopUpManager& footerTab);
};

} // namespace lumo
