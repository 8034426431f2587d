#pragma once
#include "platform/Color.h"

#include <array>

namespace lumo::palette {

// The colours the play scene's texts and dims use; every builder of the scene shares them.
inline constexpr Color kGold{0.996f, 0.847f, 0.271f, 1.0f};      // #FED845
inline constexpr Color kWarmWhite{1.0f, 0.992f, 0.98f, 1.0f};    // #FFFDFA
inline constexpr Color kInk{0.149f, 0.157f, 0.145f, 1.0f};       // #262825
inline constexpr Color kPlum{0.314f, 0.267f, 0.353f, 1.0f};      // #50445A
inline constexpr Color kCoral{1.0f, 0.424f, 0.392f, 1.0f};       // #FF6C64
inline constexpr Color kGreen{0.008f, 0.784f, 0.008f, 1.0f};     // #02C802
inline constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kSky{0.106f, 0.102f, 0.227f, 1.0f};       // #1B1A3A, behind the tower

// Milestone tiers 1..8.
inline constexpr std::array<Color, 8> kTierColors{{
    {1.0f, 1.0f, 1.0f, 1.0f},           // #FFFFFF
    {0.486f, 0.878f, 1.0f, 1.0f},       // #7CE0FF
    {0.298f, 0.851f, 0.392f, 1.0f},     // #4CD964
    {0.996f, 0.847f, 0.271f, 1.0f},     // #FED845
    {1.0f, 0.624f, 0.263f, 1.0f},       // #FF9F43
    {1.0f, 0.424f, 0.392f, 1.0f},       // #FF6C64
    {0.773f, 0.424f, 0.941f, 1.0f},     // #C56CF0
    {1.0f, 0.310f, 0.847f, 1.0f},       // #FF4FD8
}};

} // namespace lumo::palette
