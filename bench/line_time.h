// The line time of a whole program transfer at 9600 baud, the denominator of the transfer
// benchmarks: 8352 frame bytes + 261 check bytes + the 261 answers to the blocks + the 6
// bytes of the handshake (STX, 'W' or 'R', ETX, each answered) = 8880 bytes, 10 bits each.
#pragma once

constexpr double kLineSeconds = 8880.0 * 10.0 / 9600.0;  // 9.25 s
