// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ends the test program when a call has not returned in time. A call that
// loops for ever never gives control back to the test, so a timer of the
// event loop cannot fail it: another thread does.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::string what)
        : Guard([this, limit, what = std::move(what)] {
              std::unique_lock lock(Mutex);
              if (!Done.wait_for(lock, limit, [this] { return Finished; })) {
                  std::fprintf(stderr, "FAIL!  : %s did not end within %lld ms\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {}

    ~Watchdog()
    {
        {
            std::lock_guard lock(Mutex);
            Finished = true;
        }
        Done.notify_one();
        Guard.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    std::thread Guard;
};
