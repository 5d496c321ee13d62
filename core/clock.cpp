/*
 * Clock::today() drops the time of day by flooring now(). SystemClock::now() reads local time,
 * takes whole days from encodeDate, and adds the time of day as a fraction of 86,400 seconds.
 */
#include "core/clock.h"

#include <cmath>
#include <ctime>

#include "core/format.h"

namespace kavorin {

double Clock::today() const { return std::floor(now()); }

double SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    const double days = encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // Nanoseconds are cut to whole milliseconds; 12:00:00.5 adds 43200.5 / 86400 of a day.
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(ts.tv_nsec / 1000000) / 1000.0;
    return days + seconds / 86400.0;
}

}  // namespace kavorin
