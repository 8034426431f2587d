#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lumo {

using AnalyticsValue = std::variant<int64_t, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service the game reports to: initialise, activate the app (a start or a resume),
// log an event with an optional value to sum and named parameters. The program owns the binding.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Initialise(std::function<void()> done) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
};

} // namespace lumo
