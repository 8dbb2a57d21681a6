// The render library window's controller, start-up and shutdown entries and
// the library accessors other dialogs use.
#include <memory>

#include "base/IniFile.h"
#include "base/Log.h"
#include "dialogs/zolRenderLibraryDlgC.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "ui/DialogLayoutFiles.h"
#include "windows/system/ShellGlobals.h"

namespace {

// GetBool() and SetBool() both use this section and key, so a change to either string loses the
// open state already stored in users' settings.
constexpr const char* kRenderLibraryDlgSection = "Render Library";
constexpr const char* kAtStartupKey = "DisplayAtStartup";

// Set once the window was deleted at shutdown: a later store of the
// layout must not forget that it was open.
bool gShutDown = false;

// The window lives in a function-local static, made at the first call; every function here goes
// through this one owner, so a reset() at shutdown is seen by them all.
std::unique_ptr<zolRenderLibraryDlgC>& RenderLibraryDlgWindow() {
  static std::unique_ptr<zolRenderLibraryDlgC> window;
  return window;
}

bool Shown(const zolRenderLibraryDlgC* window) { return window && window->IsOpened() && window->IsShown(); }

// Makes the window on demand with keepHidden set, so a caller can read a library without anything
// appearing on the screen; a window that exists already keeps its visibility. The library stays
// reachable only while the window exists.
zolRenderSpecDB* LibraryOfType(int type) {
  RenderLibraryDlgCommand(0, 1);
  zolRenderLibraryDlgC* window = GetRenderLibraryDlg();
  return window ? window->Library(type) : nullptr;
}

}  // namespace

zolRenderLibraryDlgC* GetRenderLibraryDlg() { return RenderLibraryDlgWindow().get(); }

short RenderLibraryDlgCommand(short code, short keepHidden) {
  std::unique_ptr<zolRenderLibraryDlgC>& window = RenderLibraryDlgWindow();
  switch (code) {
    case 0:
      if (!window) {
        gShutDown = false;
        window = std::make_unique<zolRenderLibraryDlgC>();
        if (!window->GetSysObj()) Log::Warning("The render library window could not be made; its libraries are kept.");
      }
      // A window without a system object is kept in memory, but must not reach the calls below
      // that show or close it.
      if (keepHidden || !window->GetSysObj()) return 1;
      // A window minimised out of sight is shown again, as one hidden is.
      if (Shown(window.get()) && !window->IsMinimised())
        window->Close();
      else if (window->IsOpened())
        window->SetShown(1);
      else
        window->RunLoop();
      return 1;
    case 99: {
      const IniFile settings(DialogSettingsFilePath());
      // The Shown() test matters because command 0 toggles: on a window already in view it would
      // close it.
      if (!settings.GetBool(kRenderLibraryDlgSection, kAtStartupKey, false) || Shown(window.get())) return 0;
      ToolChanged = 1;
      RenderLibraryDlgCommand(0, 0);
      // Reports what is on the screen, not what the setting asked for, since the window may have
      // failed to open.
      return Shown(window.get()) ? 1 : 0;
    }
    case 100: {
      if (gShutDown) return 0;
      IniFile settings(DialogSettingsFilePath());
      settings.SetBool(kRenderLibraryDlgSection, kAtStartupKey, Shown(window.get()));
      return 0;
    }
    default: return 0;
  }
}

short RenderLibraryDlgShutdown(short flag) {
  if (flag == 0) {
    RenderLibraryDlgWindow().reset();
    gShutDown = true;
  }
  return 1;
}

// Acts on an existing window only and never makes one. It is uncollapsed in both cases, then
// fitted into the work area, or closed when flag is 0.
void ReshowRenderLibraryDlg(short flag) {
  zolRenderLibraryDlgC* window = GetRenderLibraryDlg();
  if (!window) return;
  window->Uncollapse();
  if (flag)
    FitWindowInWorkArea(window);
  else
    window->Close();
}

zolRenderSpecDB* GetLibraryBackgrounds() { return LibraryOfType(0); }
zolRenderSpecDB* GetLibraryDecals() { return LibraryOfType(1); }
zolRenderSpecDB* GetLibraryForegrounds() { return LibraryOfType(2); }
zolRenderSpecDB* GetLibraryMaterials() { return LibraryOfType(3); }
zolRenderSpecDB* GetLibraryEnvMaps() { return LibraryOfType(4); }

// Makes the window hidden if need be. AddSpec() takes over the new spec when it succeeds; when it
// refuses, the spec still belongs to this function and is deleted here.
std::int16_t RenderLibraryAddMaterialFile(const char* path) {
  RenderLibraryDlgCommand(0, 1);
  zolRenderLibraryDlgC* window = GetRenderLibraryDlg();
  if (!window || !path) return 0;
  // The library's own items are plain specs of the materials folder.
  auto* spec = new zolRenderSpec(RenderSpecFolder::kMaterials, path, "Material");
  if (window->AddSpec(spec)) return 1;
  delete spec;
  return 0;
}
