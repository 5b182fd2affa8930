#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Plenth {

// 100-nanosecond ticks, the unit of the framework's dates; wide enough for years 1 to 9999.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// A moment in UTC counted in ticks.
using DateTime = std::chrono::sys_time<Ticks>;

// Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
inline constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
// The last tick of 9999-12-31, counted from year 1.
inline constexpr int64_t kMaxTicksFromYearOne = 3'155'378'975'999'999'999;

}  // namespace Plenth
