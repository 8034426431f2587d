#pragma once
#include <functional>
#include <string>

namespace lumo {

// How a view of the second network's placement ended.
enum class ShowResult { Finished, Skipped, Failed };

// The second ad network as the game calls it: video placements known by name. The result
// callback is delivered on the game's main thread. The program owns the binding.
class SecondAdNetwork {
public:
    virtual ~SecondAdNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) = 0;
};

} // namespace lumo
