#pragma once

namespace talmora {

// The program's own version, compared with the one the content server announces.
inline constexpr const char* kAppVersion = "3.2";

}  // namespace talmora
