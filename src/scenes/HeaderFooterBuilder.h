#pragma once
#include <initializer_list>

namespace lumo {

class Button;
class CurrencyDisplay;
class FooterButtonsManager;
class Label;
class SceneObject;

// The header's parts the other areas bind to.
struct HeaderHandles {
    SceneObject& header;
    CurrencyDisplay& money;     // play/header/money
    SceneObject& moneyCoin;     // the coin beside the money, where coin showers end
    Button& buyAmount;          // the tower-wide buy amount
    Label& buyAmountLabel;
    SceneObject& diamondsObject; // play/header/diamonds
    Label& diamonds;
    Button& diamondButton;      // over the counter: opens the shop
    Button& settings;
    Button& boost;              // the x3 boost's round button
    Label& boostOverlay;        // the boost's time left over its button
    Button& wheel;              // the lucky wheel's round button
    Label& wheelOverlay;        // the wheel's rest time over its button
};

// The footer's three tabs and the menu that raises the open screen's tab and, for the tutorial,
// locks and covers them.
struct FooterHandles {
    Button& info;
    Button& shop;
    Button& renovation;
    FooterButtonsManager& menu;
    SceneObject& row;          // play/footer: the tabs' row, laid out by the menu's group
};

// Lays out the header (settings on the left, the money in the centre well, the diamonds on the
// right, and below them the buy-amount button and the boost and wheel buttons) and the footer
// (the information, shop and renovation tabs in a row, each raised while its screen is open), each
// on the layer it is handed.
class HeaderFooterBuilder {
public:
    static HeaderHandles BuildHeader(SceneObject& header);
    static FooterHandles BuildFooter(SceneObject& footer);
    // The footer's screens also close by their own close buttons: each lowers the raised tab.
    static void LowerTabsOnClose(const FooterHandles& footer, std::initializer_list<Button*> closes);

    // Where a tab of the row stands: its centre's distance below the footer's top edge, and how
    // far a raised one lifts.
    static constexpr float kTabFromTop = 100.0f;
    static constexpr float kTabLift = 50.0f;
};

} // namespace lumo
