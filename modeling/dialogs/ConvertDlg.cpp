#include "dialogs/ConvertDlg.h"

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"

short ConvertDlgCommand() {
  bool any = false;
  if (gEntList)
    for (EntListElement* el = gEntList->Head(); el && !any; el = el->Next())
      any = el->GetEnt() && el->GetEnt()->Header.Selected && !el->GetEnt()->Header.Deleted;
  if (!any) {
    Log::Info("Change Type: nothing is selected.");
    return 0;
  }
  Log::Warning("The Change Type dialog is not available yet.");
  return 0;
}
