// ConsoleIsTerminal on POSIX: isatty of the stream's descriptor.
#include <unistd.h>

#include "platform/console.h"

int ConsoleIsTerminal(int stream) {
  if (stream != 1 && stream != 2) return 0;
  return isatty(stream) ? 1 : 0;
}
