// Starting a simulated device for the device dialog tests (see device_sim_session.h).
#include "tests/device/device_sim_session.h"

#include "device/device.h"
#include "model/model.h"
#include "platform/comm.h"

bool startSession(SimInstance& sim, const std::vector<std::string>& extraArgs) {
  applyStartupDefaults();
  if (!startSimulator(sim, extraArgs)) return false;
  setPortOverride(1, sim.ptyPath);
  deviceLink.chosenPort = kPortCom1;
  closeLinkPort(deviceLink);
  if (!OpenChosenPort()) {
    stopSimulator(sim);
    return false;
  }
  SetReadTimeout(200);
  // The tests reset the simulator where they need it idle again after a broken transfer.
  deviceLink.settleMs = 0;
  deviceLink.broken = 0;
  return true;
}

void stopSession(SimInstance& sim) {
  closeLinkPort(deviceLink);
  setPortOverride(1, "");
  stopSimulator(sim);
}

int logCount(const SimInstance& sim, const std::string& text) {
  const std::string log = simulatorLog(sim);
  int n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}
