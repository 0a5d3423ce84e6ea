// The texts of the message boxes a run can show (UTF-8).
#pragma once

#include <string_view>

namespace bandomat {

// A head move past an end of the tape.
inline constexpr std::string_view kTapeEndText = "Bandende erreicht";
inline constexpr std::string_view kTapeEndTitle = "DedozoDaduraru";

} // namespace bandomat
