/*
 * Supplies the engine's random numbers through a replaceable source: Rnd and Randomize forward to
 * whatever SetRandomSource installed, and ClockRandom offers a Mersenne Twister that Randomize
 * reseeds from the system clock.
 */
#include "game/random.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "platform/seam.h"

namespace {

class ClockSeededRandom final : public RandomSource {
public:
    void ReseedFromClock() override {
        // The clock count is cut to 32 bits to seed the engine.
        engine_.seed(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    }
    float Next() override {
        // 24 random bits give every float step of [0, 1) and never 1 itself.
        return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
    }

private:
    // Seeded from std::random_device until the first ReseedFromClock.
    std::mt19937 engine_{std::random_device{}()};
};

platform::Seam<RandomSource> current("the engine's random generator (SetRandomSource)");

}  // namespace

RandomSource& ClockRandom() {
    static ClockSeededRandom source;
    return source;
}

void SetRandomSource(RandomSource* source) { current.Set(source); }

float Rnd() { return current->Next(); }

void Randomize() { current->ReseedFromClock(); }
