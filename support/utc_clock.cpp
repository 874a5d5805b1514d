/*
 * Splits milliseconds since the epoch into the UTC time of day; utcTimeOfDayNow feeds it the
 * system clock.
 */
#include "support/utc_clock.h"

#include <chrono>

UtcTimeOfDay utcTimeOfDayFromEpochMs(long long epochMs)
{
    constexpr long long msPerDay = 24LL * 60 * 60 * 1000;
    long long ms = epochMs % msPerDay;
    // C++ % keeps the dividend's sign, so -1 ms gives -1, which is moved to 86399999, that is
    // 23:59:59.999.
    if (ms < 0)
        ms += msPerDay;
    UtcTimeOfDay t;
    t.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

UtcTimeOfDay utcTimeOfDayNow()
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    return utcTimeOfDayFromEpochMs(now.time_since_epoch().count());
}
