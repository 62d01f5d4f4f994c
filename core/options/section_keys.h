#pragma once

// The options panel's section keys: each tile's table names its section by one.

#include <string_view>

namespace talmora::options {

inline constexpr std::string_view kCharacterSection = "character";
inline constexpr std::string_view kWeaponSection = "weapon";
inline constexpr std::string_view kArtifactSection = "artifact";
inline constexpr std::string_view kUsualSection = "usual";
inline constexpr std::string_view kManualSection = "manual";
inline constexpr std::string_view kCustomSection = "diy";

}  // namespace talmora::options
