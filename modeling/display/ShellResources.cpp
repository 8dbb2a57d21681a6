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
  // The system's printers are asked once the first window shows
  // (RefreshPrinterPage): until then sheets take the PDF target's page.
  UseDefaultPrinterPage();
}

void ShutdownShellServices() {
  FreePatterns();
  SetCursorShape(-2);
  FontTable::Clear();
  FreePlotterFont();
  FreeLabelCache();
  PrinterDefaults(false);
}
