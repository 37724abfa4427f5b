// Interim definitions of the serial calls not built yet: each returns its documented
// failure. An implementation removes its line here.
#include "platform/comm.h"

int OpenComm(LPCSTR /*portName*/, UINT /*inQueueSize*/, UINT /*outQueueSize*/) { return 0; }
int CloseComm(int /*id*/) { return 0; }
int BuildCommDCB(LPCSTR /*definition*/, DCB* /*dcb*/) { return 0; }
int SetCommState(const DCB* /*dcb*/) { return 0; }
int GetCommState(int /*id*/, DCB* /*dcb*/) { return 0; }
int GetCommError(int /*id*/, COMSTAT* /*stat*/) { return 0; }
int ReadComm(int /*id*/, void* /*buffer*/, int /*size*/) { return 0; }
int WriteComm(int /*id*/, const void* /*buffer*/, int /*size*/) { return 0; }
int FlushComm(int /*id*/, int /*queue*/) { return 0; }
UINT GetCommEventMask(int /*id*/, int /*mask*/) { return 0; }
UINT SetCommEventMask(int /*id*/, UINT /*mask*/) { return 0; }
int WaitCommInput(int /*id*/, DWORD /*timeoutMs*/) { return 0; }
