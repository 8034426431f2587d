#pragma once
#include "platform/Clock.h"
#include "platform/services/AnalyticsService.h"

#include <filesystem>

namespace lumo {

// The desktop's analytics: every event appended as one JSON line to a file in the player's data
// folder (analytics.jsonl), for developers to read. Nothing leaves the machine.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    JsonLinesAnalytics(std::filesystem::path file, const Clock& clock);

    void Initialise(std::function<void()> done) override;
    bool IsInitialised() const override { return initialised; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const AnalyticsParameters& parameters) override;

    static constexpr const char* kFileName = "analytics.jsonl";

private:
    void Append(const std::string& line);

    std::filesystem::path path;
    const Clock& clock;
    bool initialised = false;
    bool failing = false;  // the last write failed and was logged
};

} // namespace lumo
