// The step counter Schrittzahl and its number text.
#include "core/step_counter.h"

#include "core/numbers.h"

#include <limits>

namespace bandomat {

std::int64_t StepCounter::advance() {
    if (value_ < std::numeric_limits<std::int64_t>::max()) {
        ++value_;
    }
    return value_;
}

std::string StepCounter::text() const {
    return numberText(value_);
}

} // namespace bandomat
