#include "cad_entities/solids/tools/StretchTool.h"

#include <cmath>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kStretchToolInputLink = 4;
constexpr std::uint8_t kStretchToolDroppedByTool = 2;
// Beyond any choice; the range check then gives the default.
constexpr double kNoChoice = 100;

// The choice the status line shows, kept for the options file; a value
// that is no choice gives way to the default.
void ReadChoice() {
  if (gStatusLine) {
    double value = 0;
    gStatusLine->GetField(0, &value, nullptr);
    if (std::isfinite(value) && std::fabs(value) < kNoChoice)
      LastStretchSelected = static_cast<std::int16_t>(std::trunc(value));
  }
  StretchSelectChoice();
}

// Built: listed and recorded as one undo step, the base hidden. Not built:
// dropped without a trace.
bool BuildStretch(EntData* base, const Pt3D (&points)[2]) {
  auto* feature = new (std::nothrow) SolidClass;
  if (!feature) return false;
  feature->AssignPoints(points, 2);
  feature->FeatureValue2() = gStretchDistance;
  feature->FeatureValue3() = LastStretchSelected;
  feature->Header.SubType = kStretchSubtype;
  LINK_AddLink(base, feature, LINK_SOLID_STRETCH, 0, kStretchToolInputLink);
  if (!feature->Rebuild() || !feature->data.body) {
    LINK_RemoveLinks(feature, false, false);
    feature->Header.SetDeleted(kStretchToolDroppedByTool);
    delete feature;
    return false;
  }
  if (gEntList) gEntList->Append(feature);
  RecordLocalFeature(base, feature, kStretchUndoText);
  feature->Draw(1);
  return true;
}

short PickAndStretch() {
  ShowFaceOptsPrompt(kStretchSolidPrompt);
  if (!gSelect->SelectEntities(SolidPickRequest(), 0, 0) || gSelect->Count() == 0 || ToolChanged) return -1;
  EntData* base = gSelect->SelList()[0].Entity;
  if (!base) return -1;
  ShowFaceOptsPrompt(kStretchPointsPrompt);
  InputEvent event;
  event.Init(2, 2);
  event.GetInputEvent(kInputUntilMinimum);
  short made = -1;
  if (ToolChanged == 0 && event.count >= 2) {
    const Pt3D points[2] = {event.GetPt(0), event.GetPt(1)};
    made = BuildStretch(base, points) ? 1 : 0;
  }
  event.Destroy();
  return made;
}

}  // namespace

void SetupStretchStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::int16_t choice = StretchSelectChoice();
  const std::string label = LanguageText(kStretchChoiceLabel);
  line.PressedField = 0;
  line.SetField(kStatusChoiceBox, 0, 1, choice, kStretchChoiceList, label.c_str(), label.c_str());
  line.ClearSelection();
  line.Draw();
}

short StretchPass() {
  if (!gSelect) return -1;
  if (gStatusLine) gStatusLine->Draw();
  ReadChoice();
  const short made = PickAndStretch();
  gSelect->DeselectAll(1);
  AbortRequested();
  return made;
}

void StretchTool() {
  SetupStretchStatusLine();
  SetFaceOptsField(kStretchDistanceLabel, gStretchDistance, DataEntryKind::kLength, StretchValueEntered);
  RunFaceOptsPasses(StretchPass);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gStatusLine) gStatusLine->Clear();
}

void StretchValueEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  ReadFaceOptsValue(texts[0], gStretchDistance);
}
