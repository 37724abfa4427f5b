// A simulated KDt-PC for the device dialog tests: kdt-sim on a pseudo-terminal, COM1 pointed
// at it and opened, the model at its start-up state. Stopped again by stopSession.
#pragma once

#include <string>
#include <vector>

#include "sim/sim_launcher.h"

// Starts the simulator with extraArgs and opens COM1 on it; false when either fails.
bool startSession(SimInstance& sim, const std::vector<std::string>& extraArgs = {});
// Closes the port and stops the simulator.
void stopSession(SimInstance& sim);
// Number of times text occurs in the simulator's log.
int logCount(const SimInstance& sim, const std::string& text);
