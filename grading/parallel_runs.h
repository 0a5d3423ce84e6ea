// The one place that runs machines side by side: a class's files on the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace bandomat::grading {

// Calls work(i) for every i from 0 to count - 1, on up to `threads` threads (the calling one
// among them; 0: as many as the processor has), each i once. The first exception of any call is
// thrown again once every thread has stopped; no new call starts after it.
void forEachInParallel(std::size_t count, unsigned threads,
                       const std::function<void(std::size_t)>& work);

} // namespace bandomat::grading
