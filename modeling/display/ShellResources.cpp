#include "display/ShellResources.h"

#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/PlotterFont.h"
#include "display/Win2D.h"
#include "windows/system/CursorTable.h"
#include "windows/system/Printer.h"
#include "windows/system/PrinterPage.h"

void InitShellServices() {
  LoadPatterns();
  BuildFontTable();
  SetCursorShape(-1);
  PrinterDefaults(true);
  QueryPrinterPage();
}

void ShutdownShellServices() {
  FreePatterns();
  SetCursorShape(-2);
  FontTable::Clear();
  FreePlotterFont();
  FreeLabelCache();
  PrinterDefaults(false);
}
