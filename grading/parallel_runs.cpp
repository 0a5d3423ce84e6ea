// Work on a class's files side by side, on up to N threads.
#include "grading/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace bandomat::grading {

void forEachInParallel(std::size_t count, unsigned threads,
                       const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::mutex faultGuard;
    std::exception_ptr fault; // the first exception of a thread, thrown again below
    const auto worker = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                work(i);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(faultGuard);
            if (!fault) {
                fault = std::current_exception();
            }
            next = count;
        }
    };
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const std::size_t workers = std::min<std::size_t>(threads, count);
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < workers; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
}

} // namespace bandomat::grading
