#pragma once
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace lumo::testing {

// Parses a test skeleton; a parse failure fails the test with the reader's message.
inline std::shared_ptr<const SkeletonData> ParseOrFail(std::string_view text) {
    std::string error;
    std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(text, &error);
    EXPECT_NE(data, nullptr) << error;
    return data ? data : SkeletonData::Empty();
}

// A root, an arm turned a quarter turn and stretched along its length, and a hand at the arm's
// end; numbers chosen so world transforms can be worked out by hand.
//   arm world  = T(10,0) R(90) S(2,1)  -> x axis (0,2), y axis (-1,0), origin (10,0)
//   hand world = arm * T(5,0)          -> origin (10,10)
// Slots, back to front: "back" on the root, "hand" (tinted) on the hand, "hat" (empty) on the root.
inline constexpr std::string_view kArmSkeleton = R"({
  "version": 1,
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2, "length": 5},
    {"name": "hand", "parent": "arm", "x": 5}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "plate"},
    {"name": "hand", "bone": "hand", "attachment": "fist", "color": "#FF000080"},
    {"name": "hat", "bone": "root"}
  ],
  "skins": {
    "default": {
      "back": {"plate": {"image": "art/test/plate.svg", "width": 20, "height": 10}},
      "hand": {"fist": {"image": "art/test/fist.svg", "x": 1, "y": 2, "width": 4, "height": 6}}
    },
    "red": {
      "hand": {"fist": {"image": "art/test/red-fist.svg", "x": 1, "y": 2, "width": 4, "height": 6,
                        "color": "#80808080"}},
      "hat": {"cap": {"image": "art/test/cap.svg", "y": 30, "width": 12, "height": 8}}
    },
    "blue": {
      "hat": {"cap": {"image": "art/test/blue-cap.svg", "y": 30, "width": 12, "height": 8}}
    }
  },
  "animations": {
    "swing": {
      "bones": {
        "arm": {
          "rotate": [
            {"time": 0, "value": 0},
            {"time": 1, "value": 90, "curve": "stepped"},
            {"time": 2, "value": 45, "curve": [0.25, 0.1, 0.25, 1]},
            {"time": 3, "value": 0}
          ],
          "translate": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [10, -4]}],
          "scale": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [3, 0.5]}]
        }
      }
    },
    "late": {
      "bones": {"hand": {"rotate": [{"time": 1, "value": 30}, {"time": 2, "value": 60}]}}
    },
    "cap-blink": {
      "slots": {
        "hat": {"attachment": [{"time": 0, "value": "cap"}, {"time": 1, "value": null}, {"time": 2, "value": "cap"}]},
        "hand": {"color": [{"time": 0, "value": "#000000"}, {"time": 2, "value": "#FFFFFF00"}]}
      }
    },
    "still": {}
  }
})";

} // namespace lumo::testing
