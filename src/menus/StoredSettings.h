#pragma once

// Every key the game keeps in the engine's stored settings, with its default and, for the
// match options, the range the options scene and `zeltrix simulate` both accept.

namespace zeltrix::settings {

inline constexpr const char* kPointsToVictory = "POINTS_TO_VICTORY";
inline constexpr const char* kCurveSpeed = "CURVE_SPEED";
inline constexpr const char* kCurveRadius = "CURVE_RADIUS";
inline constexpr const char* kInvincibleActivated = "INVINCIBLE_ACTIVATED";
inline constexpr const char* kAddPointActivated = "ADD_POINT_ACTIVATED";
inline constexpr const char* kSpeedActivated = "SPEED_ACTIVATED";
inline constexpr const char* kJustCurvesActivated = "JUST_CURVES_ACTIVATED";
inline constexpr const char* kInverseActivated = "INVERSE_ACTIVATED";
inline constexpr const char* kFreedomActivated = "FREEDOM_ACTIVATED";
inline constexpr const char* kDataPrivacyScreenShown = "DATA_PRIVACY_SCREEN_SHOWN";

inline constexpr int kDefaultPointsToVictory = 10;
inline constexpr int kDefaultCurveSpeed = 5;
inline constexpr int kDefaultCurveRadius = 5;
inline constexpr bool kDefaultPowerUpActivated = true;

// Both ends included.
struct SettingRange {
    int lowest;
    int highest;
};
inline constexpr SettingRange kPointsToVictoryRange{1, 99};
inline constexpr SettingRange kCurveSpeedRange{1, 10};
inline constexpr SettingRange kCurveRadiusRange{1, 10};
inline constexpr bool kDefaultDataPrivacyScreenShown = false;

// The power-up keys in PowerUpType order.
inline constexpr const char* kPowerUpKeys[6] = {kInvincibleActivated, kAddPointActivated, kSpeedActivated,
                                                kJustCurvesActivated, kInverseActivated,  kFreedomActivated};

}  // namespace zeltrix::settings
