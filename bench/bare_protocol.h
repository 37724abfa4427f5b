// The program transfer as bare bytes on the open port, without any dialog: the reference
// the benchmarks measure the line and the dialogs against.
#pragma once

// STX, 'W', the 261 blocks of transferFrame with their check bytes, ETX; every answer must
// be ACK. 1 = the device took the whole frame.
int bareProgramWrite();
// STX, 'R', 261 blocks of 32 bytes and a check byte each (read and dropped, each answered by
// ACK), ETX. 1 = the whole frame arrived.
int bareProgramRead();
