#include "cad_entities/solids/tools/PrimitiveToolFrame.h"

#include "base/LanguageText.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ShellGlobals.h"

bool PrimitiveToolStopped() { return ToolChanged != 0 || QuitRequested != 0; }

void SetupPrimitiveModeButtons(std::uint8_t pressed, const short pictures[3], const std::uint32_t tips[3]) {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->PressedField = pressed;
  for (std::uint8_t i = 0; i < 3; ++i)
    line->SetField(kStatusIconButton, i, 1, pictures[i], 0, "", LanguageText(tips[i]).c_str());
  line->ClearSelection();
  line->Draw();
}

void RunPrimitiveModes(std::uint8_t& lastMode, void (*run)(std::uint8_t mode)) {
  for (;;) {
    run(lastMode);
    if (StatusLine* line = GetStatusLine(); line && line->PressedField <= 2) lastMode = line->PressedField;
    StatusLine::PollFieldChange();
    if (PrimitiveToolStopped()) break;
  }
  if (StatusLine* line = GetStatusLine()) line->Clear();
}
