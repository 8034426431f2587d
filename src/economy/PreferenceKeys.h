#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// Every key the game reads or writes in the preference store. This is the only list of keys.
namespace PreferenceKeys {

inline constexpr const char* PREF_LOCAL_SAVE = "localSave";             // the save record's JSON text
inline constexpr const char* PREF_LOCAL_SAVE_BACKUP = "localSave.bak";  // the previous good save text
inline constexpr const char* PREF_LOCAL_SAVE_UNREADABLE = "localSave.unreadable"; // a text that failed to read
inline constexpr const char* PREF_SOUND = "sndsts";          // sound effects on 1 / off 0, default 1
inline constexpr const char* PREF_MUSIC = "mscsts";          // music on 1 / off 0, default 1
inline constexpr const char* PREF_REVIEW_SHOWN = "revShown"; // the review prompt has been shown
inline constexpr const char* PREF_REVIEW_REMIND = "revRemind"; // the player asked to be reminded later
inline constexpr const char* PREF_ACTIVE_SKIN = "actScn";    // tower skin last applied; never read
// The lucky wheel's drawn prize, from the draw until it is claimed: "slice profit restStarted".
inline constexpr const char* PREF_WHEEL_PRIZE = "wheelPrize";
inline constexpr const char* PREF_TUTORIAL_STATE = "TutorState"; // the main tutorial's step, default 0
// The main tutorial's last step: a stored step below it means the tutorial still runs at the next start.
inline constexpr int32_t kFinishedTutorialState = 37;

inline constexpr const char* PREF_SPECIAL_TUTOR_PREFIX = "specialTutor-";
// The one-off tutorial prompts (the host prompt and the milestone prompt); each key holds 1 once shown.
inline constexpr int32_t kSpecialTutorIds[] = {19, 20, 21, 38, 39};
inline constexpr const char* PREF_RATING_BONUS_PREFIX = "RatingBonus-";
inline constexpr const char* PREF_TUTORIAL_SHOWN_PREFIX = "TutorialShown-";
inline constexpr const char* PREF_FLOOR_UNLOCK_PREFIX = "FloorUnlock-";
inline constexpr const char* PREF_FLOOR10_BONUS_PREFIX = "Floor10Bonus-";
inline constexpr const char* PREF_FLOOR5_BONUS_PREFIX = "Floor5Bonus-";

inline std::string SpecialTutorKey(int32_t id) { return PREF_SPECIAL_TUTOR_PREFIX + std::to_string(id); }
inline std::string RatingBonusKey(int32_t row) { return PREF_RATING_BONUS_PREFIX + std::to_string(row); }
inline std::string TutorialShownKey(const std::string& phase) { return PREF_TUTORIAL_SHOWN_PREFIX + phase; }
inline std::string FloorUnlockKey(int32_t order) { return PREF_FLOOR_UNLOCK_PREFIX + std::to_string(order); }
inline std::string Floor10BonusKey(int32_t bonus) { return PREF_FLOOR10_BONUS_PREFIX + std::to_string(bonus); }
inline std::string Floor5BonusKey(int32_t bonus) { return PREF_FLOOR5_BONUS_PREFIX + std::to_string(bonus); }

} // namespace PreferenceKeys
} // namespace lumo
