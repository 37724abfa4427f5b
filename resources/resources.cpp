// Joins the resource tables and hands them to the platform.
#include "resources/resources.h"

#include <vector>


namespace {

// Flattens the null-ended dialog groups into one counted list and attaches it, with the other
// resource tables, to the program instance.
const DLGRES* const* const dialogGroups[] = {shellDialogs,   areaDialogs,    trackOpDialogs,
                                             codeDialogs,    settingDialogs, deviceDialogs,
                                             sheetDialogs};

int countImages() {
  int n = 0;
  while (imageResources[n] != nullptr) ++n;
  return n;
}

}  // namespace

void registerResources(HINSTANCE instance) {
  static std::vector<const DLGRES*> dialogs;
  static const MENURES* const menus[] = {&mainMenu};
  static const ACCELTABLERES* const accelerators[] = {&mainAccelerators};
  // Static, like the arrays it points to, so that it outlives this call.
  static RESOURCEMODULE module{};
  // A second call finds the list filled and does not add the dialogs twice.
  if (dialogs.empty()) {
    for (const DLGRES* const* group : dialogGroups)
      for (int i = 0; group[i] != nullptr; ++i) dialogs.push_back(group[i]);
  }
  // Taken after the filling, because push_back may move the vector's storage.
  module.dialogs = dialogs.data();
  module.dialogCount = static_cast<int>(dialogs.size());
  module.menus = menus;
  module.menuCount = 1;
  module.strings = stringTable;
  module.stringCount = stringTableCount;
  module.images = imageResources;
  module.imageCount = countImages();
  module.accelerators = accelerators;
  module.acceleratorCount = 1;
  SetInstanceResources(instance, &module);
}
