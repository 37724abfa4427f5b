// Line time of the simulator paced at 9600 baud: one whole program write (STX, 'W', 261
// blocks of 32 bytes with their check byte, each answered by ACK, ETX) and one whole program
// read, driven through the real serial code on the simulator's pseudo-terminal. A transfer
// moves 8874 bytes of blocks and answers plus 6 of handshake; at 10 bits a byte that is
// 8880 x 10 / 9600 = 9.25 s. Reported: the seconds and their ratio to 8874 x 10 / 9600.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bench/bare_protocol.h"
#include "device/device.h"
#include "sim/sim_launcher.h"

namespace {

constexpr double kLineSeconds = 8874.0 * 10.0 / 9600.0;  // 9.24 s

void runTransfer(benchmark::State& state, int (*transfer)()) {
  SimInstance sim;
  if (!startSimulator(sim, {"--pace"})) {
    state.SkipWithError("kdt-sim did not start");
    return;
  }
  setPortOverride(1, sim.ptyPath);
  chosenPort = kPortCom1;
  if (!OpenChosenPort()) {
    stopSimulator(sim);
    state.SkipWithError("cannot open the simulator's terminal");
    return;
  }
  applyStartupDefaults();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = static_cast<TrackWord>(p * 13);
  BuildTransferFrame();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int ok = transfer();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) state.SkipWithError("the transfer failed");
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["ratio_to_9.24s"] = seconds / kLineSeconds;
  }
  CloseComm(commId);
  commId = -1;
  stopSimulator(sim);
}

void BM_PacedProgramWrite(benchmark::State& state) { runTransfer(state, bareProgramWrite); }
void BM_PacedProgramRead(benchmark::State& state) { runTransfer(state, bareProgramRead); }

BENCHMARK(BM_PacedProgramWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PacedProgramRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
