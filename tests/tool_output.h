// Runs a shell command line in the tests and returns what it printed on standard output (its
// standard error is dropped), for checking files with outside tools such as pdftotext.
#pragma once

#include <cstdio>
#include <string>

inline std::string toolOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Whether pdfinfo and pdftotext (poppler-utils) are installed.
inline bool havePoppler() { return !toolOutput("command -v pdftotext && command -v pdfinfo").empty(); }
