// A whole program write and read through ser2net in front of the simulator paced at 9600 baud,
// side by side with the simulator's own pseudo-terminal in one run: raw TCP (socket://) and
// Telnet with the COM port option (rfc2217://), each against the local line. The transfer
// moves 8880 bytes (261 blocks of 32 with their check byte, 261 answers, 6 of handshake); at
// 10 bits a byte that is 8880 x 10 / 9600 = 9.25 s. Reported: the seconds, their ratio to
// 9.25 s and to the same transfer on the local terminal measured just before.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/line_time.h"
#include "device/device_protocol.h"
#include "sim/ser2net_launcher.h"
#include "sim/sim_launcher.h"

namespace {

enum class Route { local, raw, rfc2217 };

double localSeconds[2];  // the local write and read, for the ratios of the network runs

LinkResult transfer(int read) { return read ? receiveFrame(deviceLink, {}, 0) : sendProgram(deviceLink, {}); }

void runTransfer(benchmark::State& state, Route route, int read) {
  SimInstance sim;
  Ser2netInstance server;
  if (!startSimulator(sim, {"--pace"})) {
    state.SkipWithError("kdt-sim did not start");
    return;
  }
  std::string target = sim.ptyPath;
  if (route != Route::local) {
    if (!ser2netAvailable() || !startSer2net(server, sim.ptyPath, route == Route::rfc2217)) {
      stopSimulator(sim);
      state.SkipWithError("ser2net did not start");
      return;
    }
    target = server.address;
  }
  setPortOverride(1, target);
  deviceLink.chosenPort = kPortCom1;
  if (!OpenChosenPort()) {
    stopSer2net(server);
    stopSimulator(sim);
    state.SkipWithError("cannot open the port");
    return;
  }
  applyStartupDefaults();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = static_cast<TrackWord>(p * 13);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const bool ok = transfer(read) == LinkOk;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) state.SkipWithError("the transfer failed");
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["ratio_to_9.25s"] = seconds / kLineSeconds;
    if (route == Route::local) localSeconds[read] = seconds;
    else if (localSeconds[read] > 0) state.counters["ratio_to_local"] = seconds / localSeconds[read];
  }
  closeLinkPort(deviceLink);
  setPortOverride(1, "");
  stopSer2net(server);
  stopSimulator(sim);
}

void BM_WriteLocalTerminal(benchmark::State& s) { runTransfer(s, Route::local, 0); }
void BM_WriteSer2netRawTcp(benchmark::State& s) { runTransfer(s, Route::raw, 0); }
void BM_WriteSer2netRfc2217(benchmark::State& s) { runTransfer(s, Route::rfc2217, 0); }
void BM_ReadLocalTerminal(benchmark::State& s) { runTransfer(s, Route::local, 1); }
void BM_ReadSer2netRawTcp(benchmark::State& s) { runTransfer(s, Route::raw, 1); }
void BM_ReadSer2netRfc2217(benchmark::State& s) { runTransfer(s, Route::rfc2217, 1); }

#define LINE_BENCHMARK(name) BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond)
LINE_BENCHMARK(BM_WriteLocalTerminal);
LINE_BENCHMARK(BM_WriteSer2netRawTcp);
LINE_BENCHMARK(BM_WriteSer2netRfc2217);
LINE_BENCHMARK(BM_ReadLocalTerminal);
LINE_BENCHMARK(BM_ReadSer2netRawTcp);
LINE_BENCHMARK(BM_ReadSer2netRfc2217);

}  // namespace

BENCHMARK_MAIN();
