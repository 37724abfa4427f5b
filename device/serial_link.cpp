// The window side of the link: the dialogs' abortable byte read, which gives the user
// interface its turn while it waits, the one run of a device dialog that keeps the monitor's
// polls off the line, and the port setting.
#include "device/device.h"
#include "app/services.h"
#include "platform/kernel.h"

namespace {

// One pass of the dialogs' wait: at most one message is taken. A left-button release over a
// child of the dialog is the user's cancel (consumed, with a beep); any other message is
// dispatched.
LinkCheck dispatchOrAbort(HWND dialog) {
  MSG msg;
  if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return LinkGoOn;
  if (msg.message == WM_LBUTTONUP && IsChild(dialog, msg.hwnd)) {
    MessageBeep(0);
    return LinkStop;
  }
  DispatchMessage(&msg);
  return LinkLookAgain;
}

}  // namespace

LinkHooks dialogLinkHooks(HWND dialog) {
  LinkHooks hooks;
  hooks.cancel = [dialog] { return dispatchOrAbort(dialog); };
  return hooks;
}

WORD ReadByteWithAbort(HWND dialog, BYTE* byte) {
  switch (linkReadByte(deviceLink, dialogLinkHooks(dialog), byte)) {
    case LinkOk: return ReadOk;
    case LinkCancelled: return ReadAborted;
    default: return ReadTimedOut;
  }
}

int runDeviceDialog(LPCSTR templateName, DLGPROC proc) {
  deviceLink.busy = 1;
  const int result = runDialog(templateName, proc);
  deviceLink.busy = 0;
  return result;
}

int savePortSetting() {
  return WritePrivateProfileString("ZAVODO", "Schnittstelle", portDeviceName(deviceLink.chosenPort), "ZAVODO.INI") ? 1 : 0;
}
