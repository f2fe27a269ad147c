#pragma once
// The one seam of the program's randomness: the standard generator (srand/rand), reseeded from
// the current time in whole seconds. Tests pin the clock to make draws repeatable.
namespace tresmic {

// Returns the current time in whole seconds.
using SecondsClock = long long (*)();

// Replaces the clock the generator is seeded from; nullptr restores the system time.
void SetRandomClock(SecondsClock clock);
// The clock's current whole seconds.
long long RandomSeconds();
// srand with RandomSeconds().
void SeedRandomFromClock();

}  // namespace tresmic
