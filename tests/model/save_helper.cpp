// Saves a filled program to the path given; exit status 0 when the save reported success,
// 1 when it reported 806, 2 otherwise. Used to save under limits set for this process only.
#include <cstring>

#include "model/model.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  applyStartupDefaults();
  for (int i = 0; i < kMaxPositions; ++i) program.words[i] = static_cast<TrackWord>(i);
  int id = 0;
  if (saveProgramFile(argv[1], &id)) return 0;
  return id == kTextErrorCreatingFile ? 1 : 2;
}
