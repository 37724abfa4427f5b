// Plain operations on one whole track behind the copy, move, invert and repeat dialogs, and
// the steps of their spin controls. They work on the global program record; no window.
// Each operation that changes the words takes the undo copy first (which marks the program
// modified); the other tracks are never touched.
#pragma once

// Spin steps (code SB_LINEUP or SB_LINEDOWN; any other code returns n unchanged).
// A track field: n above trackCount becomes trackCount; else up grows below it, down shrinks
// above 1.
int spinTrackField(int n, int code);
// The track field of the move dialog: also n below 1 becomes 1.
int spinMoveTrack(int n, int code);
// The offset of the move dialog: limited to 1-positions .. positions-1, stepped by one.
int spinMoveOffset(int n, int code);

// Toggles track (1..trackCount) at every position; 0 (nothing done) when the track is out of range.
// The track becomes the current track.
int invertTrack(int track);
// Makes track target a copy of track source (both 1..trackCount); 0 when either is out of range.
// Copying a track onto itself changes nothing and takes no undo copy.
int copyTrack(int source, int target);
// Rotates track (1..trackCount) around the revolution by offset positions (or grid steps when
// inGrid is 1), towards higher positions for a positive offset. The typed offset must lie
// strictly between -positions and positions; 0 when the track or offset is refused.
int moveTrack(int track, int offset, int inGrid);
// Lays repetitions copies of the area from..to of track (1..trackCount) one after another,
// the first starting at position; positions 1-based, or grid steps when inGrid is 1.
// Copying stops when it comes back to the area's first position. 0 when a number is out of
// range (nothing done).
int repeatArea(unsigned track, unsigned from, unsigned to, unsigned position,
               unsigned repetitions, int inGrid);
