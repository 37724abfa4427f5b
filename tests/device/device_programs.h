// Sample programs and frames for the device dialog tests.
#pragma once

#include <string>

#include "model/model.h"

// A program of the given resolution with several cams (a one-position cam on track 2, a
// track on everywhere, a cam running over position 0 of track 7 ...), zero point 123, rise
// left and a 9-character name on track 4; the words above positions are zero.
void makeSampleProgram(int positions);
// Writes the frame built from the program to path, with positions replaced by
// framePositions when it is not -1 and rise by frameRise when it is not 0. 1 = written.
int writeFrameFile(const std::string& path, int framePositions = -1, int frameRise = 0);
// Whether the fields a frame carries (id text, positions, track count, rise, zero point,
// names, words 0..positions-1) are equal.
bool sameFrameFields(const ProgramRecord& a, const ProgramRecord& b);
