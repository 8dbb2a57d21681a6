#include "display/ShellResources.h"

#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "windows/system/CursorTable.h"

void InitShellServices() {
  LoadPatterns();
  BuildFontTable();
  SetCursorShape(-1);
}

void ShutdownShellServices() {
  FreePatterns();
  SetCursorShape(-2);
  FontTable::Clear();
  FreeLabelCache();
}
