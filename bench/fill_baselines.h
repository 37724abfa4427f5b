// Baselines of the worst-case track rows (16 tracks of 4096 one-position runs mapped onto a
// client area as the diagram's DC maps them): what filling the same pixels costs without
// the GDI. Both write exactly the pixels the GDI draws, so the images can be compared.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

struct WorstCaseRows {
  int width = 800;         // client area in pixels
  int height = 340;
  int trackShift = 1;      // position p of track t is on when (p + trackShift * t) is odd
  QRgb pen = 0xFF000000;   // outline of every rectangle
  QRgb on = 0xFF00C0C0;
  QRgb off = 0xFF0000C0;
  // The logical extents: read at run time, as the DC reads them, so that the baselines
  // divide by them instead of by constants the compiler could fold into shifts.
  int positions = 4096;
  int rowUnits = 170;
};

// The first pixel row of track 1 (the rows above it belong to the ruler).
int worstCaseFirstRow(const WorstCaseRows& c);

// Rectangle by rectangle, as the GDI calls come: outline colour over the box, then the
// fill over its inset, one line at a time from an address taken once from bits().
void fillPerRectangle(QImage& img, const WorstCaseRows& c);
// The same pixels row by row: each track's edge line and inner line are built once, then
// copied into every pixel row of the track.
void fillRowWise(QImage& img, const WorstCaseRows& c);

// Whether a and b hold the same pixels from pixel row top down; otherwise *why names the
// first difference.
bool sameRows(const QImage& a, const QImage& b, int top, std::string* why);

// Both baselines run once per iteration of a benchmark, beside what it measures, so that
// every ratio comes from one run on the same machine state.
struct BaselineTimes {
  QImage perRectangle, rowWise;
  double perRectangleSeconds = 0, rowWiseSeconds = 0, measuredSeconds = 0;
  long runs = 0;
  // Runs both baselines once and adds measured (the seconds of the benchmark's own work).
  void runOnce(const WorstCaseRows& c, double measured);
  // Counters: the milliseconds of the three and the two ratios, x_per_rectangle and
  // x_row_wise. False, with the benchmark skipped, when image's rows from top differ from
  // the baselines' pixels.
  bool report(benchmark::State& state, const QImage& image, int top);
};
