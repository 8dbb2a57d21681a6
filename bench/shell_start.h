#pragma once
// The program's shell as a benchmark needs it, started once per process:
// the application, the kernel, the main window classes and hooks, the frame
// and one document window.
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "plat/test.h"
#include "windows/ShellHooks.h"
#include "windows/WindowProcs.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace bench {

inline void StartShellWithOneWindow() {
  plat::test::EnsureApplication();
  KernelStart();
  globals = new AppContext;
  RegisterMainWindowClasses();
  InstallShellHooks();
  CreateFrameWindow();
  StartupComplete = 1;
  Window::OpenNew(0);
}

}  // namespace bench
