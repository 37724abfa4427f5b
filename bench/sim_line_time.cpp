// Line time of the simulator paced at 9600 baud: one whole program write (STX, 'W', 261
// blocks of 32 bytes with their check byte, each answered by ACK, ETX) and one whole program
// read, driven through the device protocol library on the simulator's pseudo-terminal. A transfer
// moves 8874 bytes of blocks and answers plus 6 of handshake; at 10 bits a byte that is
// 8880 x 10 / 9600 = 9.25 s. Reported: the seconds and their ratio to 9.25 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "bench/line_time.h"
#include "device/device_protocol.h"
#include "sim/sim_launcher.h"

namespace {

LinkResult writeProgram() { return sendProgram(deviceLink, {}); }
LinkResult readProgram() { return receiveFrame(deviceLink, {}, 0); }

void runTransfer(benchmark::State& state, LinkResult (*transfer)()) {
  SimInstance sim;
  if (!startSimulator(sim, {"--pace"})) {
    state.SkipWithError("kdt-sim did not start");
    return;
  }
  setPortOverride(1, sim.ptyPath);
  deviceLink.chosenPort = kPortCom1;
  if (!OpenChosenPort()) {
    stopSimulator(sim);
    state.SkipWithError("cannot open the simulator's terminal");
    return;
  }
  applyStartupDefaults();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = static_cast<TrackWord>(p * 13);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const bool ok = transfer() == LinkOk;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) state.SkipWithError("the transfer failed");
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["ratio_to_9.25s"] = seconds / kLineSeconds;
  }
  closeLinkPort(deviceLink);
  stopSimulator(sim);
}

void BM_PacedProgramWrite(benchmark::State& state) { runTransfer(state, writeProgram); }
void BM_PacedProgramRead(benchmark::State& state) { runTransfer(state, readProgram); }

BENCHMARK(BM_PacedProgramWrite)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_PacedProgramRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
