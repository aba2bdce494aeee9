// Headless simulation speed: simulated seconds per wall second for matches of four hard
// CPU players with every power-up, planning inline as `zeltrix simulate` does.
#include <benchmark/benchmark.h>

#include "app/Simulator.h"

namespace {

void BM_FourHardPlayers(benchmark::State& state) {
    app::SimulateOptions options;
    options.seats = {zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_HARD_CPU,
                     zeltrix::PLAYER_TYPE_HARD_CPU, zeltrix::PLAYER_TYPE_HARD_CPU};
    options.matches = 1;
    std::uint32_t seed = 1;
    double simulated = 0.0;
    for (auto _ : state) {
        options.seed = seed++;
        app::Simulator simulator(options);
        simulator.run();
        simulated += simulator.totalSimulatedSeconds();
    }
    // Read as simulated seconds per wall second (per core: the simulation is single-threaded).
    state.counters["simulated_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = simulated;
}
BENCHMARK(BM_FourHardPlayers)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
