#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace lumo {

class Floor;
class FloorHost;
class LocalSave;

enum class MultiplierKind { FloorUnlock, FloorHostUpgrade, HostRatingMultiplier, RatingUpgrade, RatingUpgradeMultiplier };

// A factor that is in force while its condition holds. Made by every load from the balance tables
// and owned by the DataManager's model; floors, hosts and the rating list hold plain pointers.
class Multiplier {
public:
    explicit Multiplier(float factor) : multiplier(factor) {}
    virtual ~Multiplier() = default;
    Multiplier(const Multiplier&) = delete;
    Multiplier& operator=(const Multiplier&) = delete;

    // Evaluated afresh on every recalculation; nothing is cached.
    virtual bool Unlocked() const = 0;
    virtual MultiplierKind Kind() const = 0;

    float multiplier; // the factor
};

// A level milestone: every floor of `floors` at `level` or above. One floor = that floor's own
// milestone; several = a global milestone.
class FloorUnlock final : public Multiplier {
public:
    FloorUnlock(std::vector<Floor*> floorList, int32_t atLevel, float factor, std::vector<Floor*> targets);
    FloorUnlock(Floor* floor, int32_t atLevel, float factor, std::vector<Floor*> targets);

    bool Unlocked() const override;
    MultiplierKind Kind() const override { return MultiplierKind::FloorUnlock; }

    std::vector<Floor*> floors;       // whose levels count
    int32_t level;                    // the level to reach
    std::vector<Floor*> targetFloors; // where the factor acts
};

// One purchasable host level; in force from `hostLevel` on. Without a target list it acts on the
// rating multiplier through a HostRatingMultiplier.
class FloorHostUpgrade final : public Multiplier {
public:
    FloorHostUpgrade(FloorHost* owner, double cost, float factor, int32_t level,
                     std::optional<std::vector<Floor*>> targets);

    bool Unlocked() const override;
    MultiplierKind Kind() const override { return MultiplierKind::FloorHostUpgrade; }

    FloorHost* host;
    double price;                                   // price of this level
    int32_t hostLevel;                              // the host level from which it is in force
    std::optional<std::vector<Floor*>> targetFloors; // absent: acts on the rating multiplier
};

// Adds a host level's factor to the rating multiplier.
class HostRatingMultiplier final : public Multiplier {
public:
    explicit HostRatingMultiplier(const FloorHostUpgrade* upgrade);

    bool Unlocked() const override;
    MultiplierKind Kind() const override { return MultiplierKind::HostRatingMultiplier; }

    const FloorHostUpgrade* hostUpgrade;
};

// A revenue factor from a star milestone; always revenue, never speed.
class RatingUpgrade final : public Multiplier {
public:
    RatingUpgrade(const LocalSave* save, double starMilestone, float factor);

    bool Unlocked() const override; // false without a save record
    MultiplierKind Kind() const override { return MultiplierKind::RatingUpgrade; }

    const LocalSave* localSave; // whose stars count
    double milestone;           // stars needed
};

// An addition to the rating multiplier from a star milestone.
class RatingUpgradeMultiplier final : public Multiplier {
public:
    RatingUpgradeMultiplier(const LocalSave* save, double starMilestone, float factor);

    bool Unlocked() const override;
    MultiplierKind Kind() const override { return MultiplierKind::RatingUpgradeMultiplier; }

    const LocalSave* localSave;
    double milestone; // stars needed
};

} // namespace lumo
