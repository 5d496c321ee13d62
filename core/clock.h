#pragma once
// "Now" as a day count with time of day (local time), replaceable in tests.
#include <functional>

namespace kavorin {

class Clock {
public:
    virtual ~Clock() = default;
    // Current local date and time as a day count since 30 December 1899.
    virtual double now() const = 0;
    // The current date without its time of day.
    double today() const;
};

class SystemClock : public Clock {
public:
    double now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double now) : now_(now) {}
    double now() const override { return now_; }
    void set(double now) { now_ = now; }

private:
    double now_;
};

}  // namespace kavorin
