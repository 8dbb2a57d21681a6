// The settings dialog's button that keeps the map being edited as an entry
// of the environment map library.
#include <memory>
#include <string>

#include "base/Log.h"
#include "dialogs/RenderDlgRun.h"
#include "dialogs/zolAddEnvMapToLibDlgC.h"
#include "dialogs/zolLwEnvMapSettingsDlgC.h"
#include "rurarivadev/EnvMapLibraryEntry.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "rurarivadev/zolRenderSpecKinds.h"
#include "ui/DialogParts.h"

void zolLwEnvMapSettingsDlgC::_AddToLibrary() {
  if (!record_) return;
  const char* category = EnvMapDefaultCategory(record_->type);
  if (!category) return;
  zolAddEnvMapToLibDlgC names(category, kDlgModal | DialogOwnerFlag());
  if (RunRenderDlg(names) != 1) return;
  zolRenderSpec* replaced = names.ReplacedEntry();
  // A replaced entry is written again where it is, so that the library
  // keeps one entry for it.
  const std::string path = replaced && replaced->GetFileName()[0]
                               ? std::string(replaced->GetFileName())
                               : EnvMapEntryPath(EnvMapEntryFileName(category, names.Name()));
  std::unique_ptr<zolEnvMapSpec> spec = WriteEnvMapLibraryEntry(*record_, category, names.Name(), path);
  if (!spec) {
    Log::Warning("The environment map could not be stored in the library: " + path);
    return;
  }
  zolEnvMapSpecDB* library = EnvMapLibraryForEntries();
  if (!library) return;
  if (replaced)
    *replaced = *spec;  // the entry shows its new settings and preview
  else if (names.AddSwitch())
    library->AddSpec(spec.release());
}
