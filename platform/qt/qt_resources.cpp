// The program's resources: SetInstanceResources, FindDialogResource, LoadString. The tables
// are the C++ data of resources/, handed over at start-up.
#include "platform/kernel.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_state.h"

BOOL SetInstanceResources(HINSTANCE instance, const RESOURCEMODULE* module) {
  if (!module) return FALSE;
  QtState& s = qtState();
  s.instance = instance;
  s.resources = module;
  return TRUE;
}

const RESOURCEMODULE* qtResources(HINSTANCE) {
  // One program, one module: every instance handle names it.
  return qtState().resources;
}

const DLGRES* FindDialogResource(HINSTANCE instance, LPCSTR name) {
  const RESOURCEMODULE* module = qtResources(instance);
  if (!module || !module->dialogs || !name) return nullptr;
  for (int i = 0; i < module->dialogCount; ++i)
    if (module->dialogs[i] && qtResourceNameMatches(module->dialogs[i]->name, name)) return module->dialogs[i];
  return nullptr;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount < 1) return 0;
  buffer[0] = 0;
  const RESOURCEMODULE* module = qtResources(instance);
  if (!module || !module->strings) return 0;
  for (int i = 0; i < module->stringCount; ++i)
    if (module->strings[i].id == id && module->strings[i].text)
      return qtCopyText(module->strings[i].text, buffer, maxCount);
  return 0;
}
