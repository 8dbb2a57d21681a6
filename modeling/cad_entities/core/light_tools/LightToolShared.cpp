#include "cad_entities/core/light_tools/LightToolShared.h"

#include <cmath>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTubeSwitchCaption = 5723;

// Only one input runs at a time: its rubber-band light.
struct Tracked {
  const InputEvent* event = nullptr;
  LightClass* light = nullptr;
} gTracked;

}  // namespace

void ShowLightMessage(std::uint32_t text, std::uint32_t title) {
  const std::string body = LanguageText(text);
  const std::string caption = LanguageText(title);
  ShowMessageBox(kMessageBoxInformation, body.c_str(), caption.c_str());
}

bool OpenLightUndo(std::uint32_t text) {
  UndoManager* undo = gUndo;
  return undo && undo->BeginGroup(LanguageText(text).c_str(), 1);
}

void CloseLightUndo(bool opened) {
  UndoManager* undo = gUndo;
  if (opened && undo) undo->CloseGroup();
}

void SelectNewLight(EntData* light) {
  if (gSelect && light) gSelect->Select(light, 1, 1, 1);
}

LightClass* NewToolLight(std::uint8_t kind) { return new (std::nothrow) LightClass(kind, kLightToolIntensity); }

bool CarriesLight(EntData* entity, std::uint8_t linkKind) {
  if (!entity) return false;
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(entity->Links, linkKind, n, &child); ++n)
    if (child && !child->Header.Deleted) return true;
  return false;
}

LightClass* LightToolTracked(const InputEvent* event) {
  return event && gTracked.event == event ? gTracked.light : nullptr;
}

LightClass* TakeLightToolTracked(InputEvent* event) {
  LightClass* light = LightToolTracked(event);
  if (light) {
    gTracked = {};
    if (event) event->toolObject = 0;
  }
  return light;
}

void SetLightToolTracked(InputEvent* event, LightClass* light) {
  if (!event) return;
  gTracked = {event, light};
  event->toolObject = light ? 1 : 0;
}

void DropTrackedLight(InputEvent* event) {
  LightClass* light = TakeLightToolTracked(event);
  if (!light) return;
  if (light->HasPoints()) light->Draw(4);
  delete light;
}

void SetupTubeSwitch() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string caption = LanguageText(kTubeSwitchCaption);
  line.SetField(kStatusCheckBox, 0, 1, gLightCreateSolid != 0 ? 1 : 0, 0, caption.c_str(), caption.c_str());
  line.ClearSelection();
  line.Draw();
}

std::uint8_t ReadTubeSwitch() {
  if (!gStatusLine) return gLightCreateSolid;
  double value = 0;
  gStatusLine->GetField(0, &value, nullptr);
  gLightCreateSolid = std::isfinite(value) && value > 0 && value < 256 ? static_cast<std::uint8_t>(value) : 0;
  return gLightCreateSolid;
}
