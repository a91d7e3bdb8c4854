// The engine's one random generator: uniform single-precision numbers in [0, 1).
#pragma once

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void ReseedFromClock() = 0;
    virtual float Next() = 0;
};

// The clock-seeded generator the game plays with.
RandomSource& ClockRandom();

// The source Rnd and Randomize use: ClockRandom in the program, a scripted sequence in the tests
// and the demo. Set by whoever drives the engine before its first game; unset, they abort.
void SetRandomSource(RandomSource* source);

// The next number of the current source.
float Rnd();
// Reseeds the current source from the system clock.
void Randomize();
