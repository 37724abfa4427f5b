// The millisecond clock: GetTickCount counts from the first call (program start-up calls it
// early), on the monotonic clock so that changes of the wall clock do not move it.
#include <time.h>

#include "platform/user.h"

namespace {

long long posixNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

const long long posixStartMs = posixNowMs();

}  // namespace

DWORD GetTickCount(void) { return (DWORD)(posixNowMs() - posixStartMs); }
