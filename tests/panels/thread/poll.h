// Waiting on worker threads in real time.
#pragma once

#include <chrono>
#include <thread>

namespace thread_test {

// Polls `condition` for up to five seconds of real time.
template <class F>
bool Eventually(F condition) {
    for (int i = 0; i < 1000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

}  // namespace thread_test
