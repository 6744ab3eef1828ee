#pragma once

// The layout documents of the shop, lucky-spin and achievement panels.
inline constexpr const char* kShopLayout = "UI/shop.json";
inline constexpr const char* kSpinLayout = "UI/spin.json";
inline constexpr const char* kAchievementLayout = "UI/achievements.json";
