// The step counter Schrittzahl: read phases since the last Start. It is 64 bits wide, so it
// counts on past 32767 (at one step a millisecond it would need millions of years to fill).
#pragma once

#include <cstdint>
#include <string>

namespace bandomat {

class StepCounter {
public:
    std::int64_t value() const { return value_; }
    // Counts one read phase and returns the new value. Stays at the largest value rather
    // than wrapping.
    std::int64_t advance();
    // Start sets the counter back to 0.
    void reset() { value_ = 0; }
    // What txtSchritte shows after a read phase: the number text, " 7".
    std::string text() const;

private:
    std::int64_t value_ = 0;
};

} // namespace bandomat
