/*
 * Decides when the rating prompt appears from two flags kept in the preference store and mirrored
 * in members. Start loads them; showing the panel or answering it writes store and member
 * together, so they stay in step. After at least one renovation, a purchase with floor order 7
 * brings the first prompt, and the first purchase with order 10 brings another if the player chose
 * Later.
 */
#include "services/StoreReviewScript.h"

#include "economy/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/services/UrlOpener.h"

namespace lumo {
namespace {

StoreReviewScript* gInstance = nullptr;

} // namespace

StoreReviewScript::StoreReviewScript(PreferenceStore& preferences, UrlOpener& urlOpener, std::string storeLink)
    : store(preferences), opener(urlOpener), link(std::move(storeLink)) {}

StoreReviewScript::~StoreReviewScript() {
    if (gInstance == this) gInstance = nullptr;
}

StoreReviewScript* StoreReviewScript::Instance() { return gInstance; }

void StoreReviewScript::Start() {
    gInstance = this;
    ReadFlags();
}

void StoreReviewScript::ReadFlags() {
    // A key that was never written reads as 0, so both flags start false.
    isReminder = store.GetInt(PreferenceKeys::PREF_REVIEW_REMIND, 0) == 1;
    isAlreadyShown = store.GetInt(PreferenceKeys::PREF_REVIEW_SHOWN, 0) == 1;
}

void StoreReviewScript::ShowPanel() {
    store.SetInt(PreferenceKeys::PREF_REVIEW_SHOWN, 1);
    isAlreadyShown = true;
    onShowReview();
}

void StoreReviewScript::OnClick_Yes() {
    // Yes also drops the reminder, so floor order 10 does not prompt again.
    OnClick_No();
    opener.Open(link);
}

void StoreReviewScript::OnClick_No() {
    store.SetInt(PreferenceKeys::PREF_REVIEW_REMIND, 0);
    isReminder = false;
}

void StoreReviewScript::OnClick_Later() {
    store.SetInt(PreferenceKeys::PREF_REVIEW_REMIND, 1);
    isReminder = true;
}

void StoreReviewScript::CheckAfterPurchase(int32_t floorOrder, int32_t levelBefore, int32_t totalPrestige) {
    if (totalPrestige < 1) return;
    if (floorOrder == 7 && !isAlreadyShown) {
        ShowPanel();
    } else if (floorOrder == 10 && levelBefore == 0 && isReminder) {
        ShowPanel();
    }
}

void StoreReviewScript::ResetReview() {
    store.DeleteKey(PreferenceKeys::PREF_REVIEW_REMIND);
    store.DeleteKey(PreferenceKeys::PREF_REVIEW_SHOWN);
    ReadFlags();
}

} // namespace lumo
