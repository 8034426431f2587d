/*
 * Lets tests drive pop-up and back-key code without real screens. A test sets the public flags
 * that the query methods return, runs the code and then compares the log. The action methods only
 * append a line and leave the flags alone, so a panel stays "shown" until the test changes it.
 */
#pragma once
// Stand-ins for the screens the pop-ups and the back key reach through BackKeyTargets.h: each
// answers what a test sets and writes what it is asked to do into one shared list.
#include "presentation/BackKeyTargets.h"

#include <string>
#include <vector>

namespace lumo::testing {

using CallLog = std::vector<std::string>;

class FakeWelcomeBack final : public WelcomeBackHooks {
public:
    // The log belongs to the test and must outlive the fake. Fakes given the same log interleave
    // their lines in call order.
    explicit FakeWelcomeBack(CallLog& log) : calls(log) {}
    bool WelcomeBackCondition() const override { return earningsWaiting; }
    void onHasSave() override { calls.emplace_back("welcome onHasSave"); }
    bool IsWelcomeBackUIShown() const override { return panelShown; }
    bool IsMultiplyPopUpShown() const override { return multiplyShown; }
    void HidePopUp() override { calls.emplace_back("welcome HidePopUp"); }
    void ClaimReward() override { calls.emplace_back("welcome ClaimReward"); }

    bool earningsWaiting = false;
    bool panelShown = false;
    bool multiplyShown = false;

private:
    CallLog& calls;
};

class FakeFooter final : public FooterButtonsTarget {
public:
    explicit FakeFooter(CallLog& log) : calls(log) {}
    void DeactivateAllButton() override { calls.emplace_back("footer DeactivateAllButton"); }

private:
    CallLog& calls;
};

class FakeSpinner final : public SpinnerTarget {
public:
    explicit FakeSpinner(CallLog& log) : calls(log) {}
    bool IsRewardPopUpShown() const override { return prizeShown; }
    bool IsSpinnerPopUpShown() const override { return wheelShown; }
    // The "spinner" prefix keeps this line apart from the welcome screen's ClaimReward in a shared
    // log.
    void ClaimReward() override { calls.emplace_back("spinner ClaimReward"); }
    void ResetWheel() override { calls.emplace_back("spinner ResetWheel"); }

    bool prizeShown = false;
    bool wheelShown = false;

private:
    CallLog& calls;
};

class FakeDrone final : public DroneTarget {
public:
    explicit FakeDrone(CallLog& log) : calls(log) {}
    bool IsAdsPanelShown() const override { return offerShown; }
    double droneMoneyReward() const override { return plainReward; }
    void ShowMoneyReward(double reward) override {
        // The cast drops the fraction, so a reward of 250.75 is logged as "drone ShowMoneyReward
        // 250".
        calls.push_back("drone ShowMoneyReward " + std::to_string(static_cast<long long>(reward)));
    }

    bool offerShown = false;
    double plainReward = 250.0;

private:
    CallLog& calls;
};

} // namespace lumo::testing
