#pragma once

namespace lumo {

class Button;
class CurrencyDisplay;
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
    Button& settings;
    Button& boost;              // the x3 boost's round button
    Label& boostOverlay;        // the boost's time left over its button
    Button& wheel;              // the lucky wheel's round button
    Label& wheelOverlay;        // the wheel's rest time over its button
};

// The footer's three tabs.
struct FooterHandles {
    Button& info;
    Button& shop;
    Button& renovation;
};

// Lays out the header (settings on the left, the money in the centre well, the diamonds on the
// right, and below them the buy-amount button and the boost and wheel buttons) and the footer
// (the information, shop and renovation tabs), each on the layer it is handed.
class HeaderFooterBuilder {
public:
    static HeaderHandles BuildHeader(SceneObject& header);
    static FooterHandles BuildFooter(SceneObject& footer);
};

} // namespace lumo
