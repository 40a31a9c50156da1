#pragma once
// The user session a program runs in. Session 0 holds the services and the
// system account; users' windows are in sessions of their own, which a
// program of session 0 cannot see.
#include <cstdint>
#include <optional>

namespace sys {

// The session of the calling process; nothing when the system does not say.
std::optional<std::uint32_t> SessionOfThisProcess();

// The session of services and of the system account.
inline constexpr std::uint32_t kServicesSession = 0;

}  // namespace sys
