#pragma once

// The log stamp wants the UTC time of day split into its parts, as the
// Windows system clock gives it; this reads the same from the C++ clock.
struct UtcTimeOfDay {
    int hour;        // 0..23
    int minute;      // 0..59
    int second;      // 0..59
    int millisecond; // 0..999
};

UtcTimeOfDay utcTimeOfDayNow();

// The split of a count of milliseconds since the epoch, for tests.
UtcTimeOfDay utcTimeOfDayFromEpochMs(long long epochMs);
