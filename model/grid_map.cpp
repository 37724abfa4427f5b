// The grid map: grid steps to positions and back over two revolutions, and the rounding rule
// its users share. The step starts are accumulated by repeated float32 addition, so the map
// carries the same rounding as every other user of the grid; do not compute them as k * step.
// buildGridMap limits positions and grid steps to 1..4096 for its own computation, so that a
// record holding other values can never write past the table.
#include <cmath>
#include <limits>

#include "model/model.h"

GridMap gridMap;

namespace {

int limitedCount(int value) {
  if (value < 1) return 1;
  if (value > kMaxPositions) return kMaxPositions;
  return value;
}

}  // namespace

int roundHalfDown(float x) {
  // Values the int cannot hold (never met by positions) are limited instead of overflowing.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<int>::min();
  float whole = std::trunc(x);
  double fraction = static_cast<double>(x) - static_cast<double>(whole);
  int result = static_cast<int>(whole);
  if (fraction > 0.5) ++result;
  return result;
}

void buildGridMap() {
  int positions = limitedCount(program.positions);
  int gridPositions = limitedCount(program.gridPositions);
  // One division in extended precision, rounded once to float32.
  float step = static_cast<float>(static_cast<long double>(positions) /
                                  static_cast<long double>(gridPositions));
  gridMap.gridStep = step;

  int limit = 2 * positions;
  float d = 0.0f;
  int k = 0;
  int i = 0;
  while (std::trunc(d) < static_cast<float>(limit)) {
    float next = d + step;
    int n = roundHalfDown(next);
    ++k;
    while (i < n) {
      gridMap.gridStart[i] = d;
      gridMap.gridIndex[i] = static_cast<std::uint16_t>(k);
      ++i;
      if (i >= limit) return;
    }
    d = next;
  }
}

int gridStepFirstPosition(int g) {
  int positions = limitedCount(program.positions);
  for (int p = 0; p <= positions; ++p) {
    if (gridMap.gridIndex[p] == g) return p + 1;
  }
  return g;
}

int gridStepLastPosition(int g) {
  int positions = limitedCount(program.positions);
  for (int p = 0; p <= positions; ++p) {
    if (gridMap.gridIndex[p] > g) return p;
  }
  return g;
}

int gridDistance(int n) { return roundHalfDown(gridMap.gridStep * static_cast<float>(n)); }
