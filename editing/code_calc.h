// Code calculation: writes a Gray, binary, BCD or strobe code into a group of adjacent tracks,
// one code value per code step of the revolution. Plain functions on the program record, run
// by the code dialog ("DLG_CODEBERECHNEN").
#pragma once

// Code kinds, in the order of the dialog's radio buttons.
enum CodeKind { CodeGray = 0, CodeBinary = 1, CodeBcd = 2, CodeStrobe = 3 };

// Alignment of a code value of fixed width within its step.
enum CodeAlignment { CodeLeft = 0, CodeCentred = 1 };

// Settings remembered from one opening of the code dialog to the next (not saved). They hold
// the numbers as typed (signed); the checks compare them as unsigned 16-bit numbers, so a
// negative entry is refused.
extern int codeStartTrack;   // 0-based first track of the code
extern int codeResolution;   // code steps per revolution
extern int codeWidth;        // positions per code value, 0 = the whole step

// 1 when the remembered settings describe a code that fits the program: resolution 1..positions,
// start track within the program's tracks, width 0..positions / resolution. 0 otherwise.
int codeSettingsAccepted();
// 1 unless a Gray code is asked for with an odd resolution (it could not close over the
// revolution symmetrically).
int codeKindFitsResolution(int kind);
// Writes the code of the remembered settings into the track words: ORed in, bits above
// track 16 dropped. Takes the undo copy first. The grid map is switched to the code steps for
// the calculation and restored afterwards. 1 = written, 0 = refused by the checks above
// (nothing changed).
int calculateCode(int kind, int alignment);
