// The option buttons a dimension command shows in the status line.
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "dimensions/tools/DimensionTools.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ShellGlobals.h"

void RunDimOptions(const DimOptionButton* options, int count, std::uint8_t* remembered,
                   void (*run)(int option, std::uint8_t subtype), std::uint8_t subtype) {
  if (!options || count <= 0 || !remembered || !run) return;
  if (*remembered >= count) *remembered = 0;
  StatusLine* line = GetStatusLine();
  if (line) {
    line->Init();
    for (int i = 0; i < count && i < StatusLine::kFields; ++i) {
      const std::string tip = LanguageText(options[i].tip);
      line->SetField(kStatusIconButton, static_cast<std::uint8_t>(i), 1, options[i].icon, 0, "", tip.c_str());
    }
    line->PressedField = *remembered;
    line->ClearSelection();
    line->Draw();
  }
  while (QuitRequested == 0) {
    // A click on an option ends the running input only: the loop goes on
    // with the option now chosen.
    StatusLine::PollFieldChange();
    if (ToolChanged != 0) break;
    if (line && line->PressedField < count) *remembered = line->PressedField;
    if (globals) globals->SetControlKeyHook(nullptr);
    run(*remembered, subtype);
  }
  if (line) line->Clear();
  if (globals) globals->SetControlKeyHook(nullptr);
}
