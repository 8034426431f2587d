#pragma once

namespace lumo {

class BackButtonManager;
class DroneManager;
class FooterButtonsTarget;
class PopUpManager;
class SpinnerTarget;
class WelcomeBackUIManager;
struct PlayLayers;

// The pop-up stacks over the screen: the four the back key knows and the welcome back's own.
struct PopUpStacks {
    PopUpManager& footerTab; // the footer's screens; its tabs open and close them
    PopUpManager& global;
    PopUpManager& phoneUI;
    PopUpManager& welcome;   // under the child stack, so a notice comes up over the welcome back
    PopUpManager& child;
};

// Puts a stack on each stack layer and, once the panels are in, the back key over the four.
class PopUpStacksBuilder {
public:
    static PopUpStacks Build(const PlayLayers& layers);
    // The back key's controller on the root, lowering the footer's raised tab (`footerMenu`, may
    // be null) when it closes a footer screen; the areas that have screens of their own (the
    // rewards, the renovation) give it those when they are wired.
    static BackButtonManager& BuildBackKey(const PlayLayers& layers, const PopUpStacks& stacks,
                                           FooterButtonsTarget* footerMenu);
    // The back key's rules that name the welcome back, the wheel and the drone (the first two may
    // be absent), and the stacks' return to the welcome back while earnings wait to be shown.
    static void WireRewardScreens(BackButtonManager& back, const PopUpStacks& stacks, WelcomeBackUIManager* welcome,
                                  SpinnerTarget* wheel, DroneManager& drone);

private:
    static void GiveWayToWelcomeBack(BackButtonManager& back, const PopUpStacks& stacks, WelcomeBackUIManager& welcome);
};

} // namespace lumo
