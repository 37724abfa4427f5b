#include "bench/fill_baselines.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int Tracks = 16;

// The DC's mapping of a non-negative coordinate: v * device / logical, rounded half up.
int mapCoord(int v, int device, int logical) { return (v * device + logical / 2) / logical; }

bool isOn(const WorstCaseRows& c, int p, int t) { return ((p + c.trackShift * t) & 1) != 0; }

void fillSpan(uchar* bits, qsizetype stride, int l, int t, int r, int b, QRgb colour) {
  for (int y = t; y < b; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int x = l; x < r; ++x) line[x] = colour;
  }
}

}  // namespace

int worstCaseFirstRow(const WorstCaseRows& c) { return mapCoord(10, c.height, c.rowUnits); }

void fillPerRectangle(QImage& img, const WorstCaseRows& c) {
  uchar* bits = img.bits();
  const qsizetype stride = img.bytesPerLine();
  for (int t = 1; t <= Tracks; ++t) {
    const int top = mapCoord(10 * t, c.height, c.rowUnits), bottom = mapCoord(10 * t + 10, c.height, c.rowUnits);
    for (int p = 0; p < c.positions; ++p) {
      const int l = mapCoord(p, c.width, c.positions), r = mapCoord(p + 1, c.width, c.positions);
      if (r <= l || bottom <= top) continue;
      fillSpan(bits, stride, l, top, r, bottom, c.pen);
      if (r - l > 2 && bottom - top > 2)
        fillSpan(bits, stride, l + 1, top + 1, r - 1, bottom - 1, isOn(c, p, t) ? c.on : c.off);
    }
  }
}

void fillRowWise(QImage& img, const WorstCaseRows& c) {
  uchar* bits = img.bits();
  const qsizetype stride = img.bytesPerLine();
  std::vector<QRgb> edge(c.width), inner(c.width);
  for (int t = 1; t <= Tracks; ++t) {
    const int top = mapCoord(10 * t, c.height, c.rowUnits), bottom = mapCoord(10 * t + 10, c.height, c.rowUnits);
    if (bottom <= top) continue;
    const bool hasInset = bottom - top > 2;
    int first = c.width, last = 0;
    for (int p = 0; p < c.positions; ++p) {
      const int l = mapCoord(p, c.width, c.positions), r = mapCoord(p + 1, c.width, c.positions);
      if (r <= l) continue;
      if (l < first) first = l;
      if (r > last) last = r;
      for (int x = l; x < r; ++x) edge[x] = inner[x] = c.pen;
      if (r - l > 2 && hasInset)
        for (int x = l + 1; x < r - 1; ++x) inner[x] = isOn(c, p, t) ? c.on : c.off;
    }
    if (last <= first) continue;
    const size_t bytes = sizeof(QRgb) * (last - first);
    for (int y = top; y < bottom; ++y) {
      const QRgb* from = (y == top || y == bottom - 1) ? edge.data() : inner.data();
      std::memcpy(bits + y * stride + sizeof(QRgb) * first, from + first, bytes);
    }
  }
}

bool sameRows(const QImage& a, const QImage& b, int top, std::string* why) {
  if (a.size() != b.size()) {
    *why = "the images differ in size";
    return false;
  }
  for (int y = top; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = a.pixel(x, y) & 0xFFFFFF, pb = b.pixel(x, y) & 0xFFFFFF;
      if (pa == pb) continue;
      char text[120];
      std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X, the baseline has %06X", x, y, pa, pb);
      *why = text;
      return false;
    }
  return true;
}

namespace {

double secondsOf(void (*fill)(QImage&, const WorstCaseRows&), QImage& img, const WorstCaseRows& c) {
  const auto t0 = std::chrono::steady_clock::now();
  fill(img, c);
  benchmark::DoNotOptimize(img.constBits());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

void BaselineTimes::runOnce(const WorstCaseRows& c, double measured) {
  if (perRectangle.size() != QSize(c.width, c.height)) {
    perRectangle = QImage(c.width, c.height, QImage::Format_RGB32);
    rowWise = QImage(c.width, c.height, QImage::Format_RGB32);
    perRectangle.fill(Qt::gray);
    rowWise.fill(Qt::gray);
  }
  perRectangleSeconds += secondsOf(fillPerRectangle, perRectangle, c);
  rowWiseSeconds += secondsOf(fillRowWise, rowWise, c);
  measuredSeconds += measured;
  ++runs;
}

bool BaselineTimes::report(benchmark::State& state, const QImage& image, int top) {
  std::string why;
  if (!sameRows(perRectangle, rowWise, top, &why)) {
    state.SkipWithError(("the two baselines differ: " + why).c_str());
    return false;
  }
  if (!sameRows(image, perRectangle, top, &why)) {
    state.SkipWithError(("the picture differs from the baseline: " + why).c_str());
    return false;
  }
  if (runs == 0 || perRectangleSeconds <= 0 || rowWiseSeconds <= 0) return true;
  state.counters["ms"] = 1e3 * measuredSeconds / runs;
  state.counters["per_rectangle_ms"] = 1e3 * perRectangleSeconds / runs;
  state.counters["row_wise_ms"] = 1e3 * rowWiseSeconds / runs;
  state.counters["x_per_rectangle"] = measuredSeconds / perRectangleSeconds;
  state.counters["x_row_wise"] = measuredSeconds / rowWiseSeconds;
  return true;
}
