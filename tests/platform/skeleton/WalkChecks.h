#pragma once
#include <cstddef>
#include <vector>

namespace lumo::test {

// Local maxima of a sampled height curve: the bounces of a walk cycle.
inline int CountPeaks(const std::vector<float>& heights) {
    int peaks = 0;
    for (size_t i = 1; i + 1 < heights.size(); ++i) {
        if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
    }
    return peaks;
}

} // namespace lumo::test
