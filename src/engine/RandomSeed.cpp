#include "engine/RandomSeed.h"

#include <atomic>
#include <cstdlib>
#include <ctime>

namespace tresmic {
namespace {

long long SystemSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

// Atomic because the worker seeds while a test on another thread may swap the clock.
std::atomic<SecondsClock> g_clock{&SystemSeconds};

}  // namespace

void SetRandomClock(SecondsClock clock) {
    g_clock.store(clock ? clock : &SystemSeconds);
}

long long RandomSeconds() {
    return g_clock.load()();
}

void SeedRandomFromClock() {
    std::srand(static_cast<unsigned>(RandomSeconds()));
}

}  // namespace tresmic
