/*
 * Runs an interactive loop that puts a feature of subtype 215 on a picked solid, one per pass,
 * until the tool changes. BossTool installs the data-entry bar handler, the status line and the
 * Ctrl hook, repeats BossPass, then takes that setup down again. A pass goes from the direction
 * choice through the solid pick and the placement point to BuildFeaturePass. The sizes sit in
 * HoleValues and the last result in HoleFamily, so typed values and the last boss carry over
 * between passes. Typed values reach the settings first and then, where the bar holds a solid,
 * that solid too.
 */
#include "cad_entities/solids/tools/BossTool.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/tools/HolePass.h"
#include "cad_entities/solids/tools/HoleTexts.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/HoleToolState.h"
#include "cad_entities/solids/tools/PlacementPicks.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kBossSubtype = 215;
constexpr std::uint8_t kDirectionList = 25;
constexpr std::uint32_t kFacePicks = 0x4;
constexpr std::uint32_t kBodyPicks = 0x20;

void SetupBossStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  line.PressedField = 0;
  const std::string label = LanguageText(kBossDirectionLabel);
  // The list counts from 1 while gBossDirType counts from 0, so type 0 is shown as entry 1;
  // ReadBossDirection takes the 1 off again.
  line.SetField(kStatusChoiceBox, 0, 1, gBossDirType + 1, kDirectionList, label.c_str(), label.c_str());
  line.ClearSelection();
  line.Draw();
}

void ReadBossDirection() {
  if (!gStatusLine) return;
  double shown = 0;
  gStatusLine->GetField(0, &shown, nullptr);
  // Entries 1 to 5 become types 0 to 4, and a fraction is cut off: 2.7 gives 1. Anything else
  // keeps the previous type.
  if (std::isfinite(shown) && shown >= 1 && shown <= 5) gBossDirType = static_cast<std::int16_t>(shown - 1);
}

// The boss comes in by reference and changes only when a new one is built, so an abandoned or
// failed pass leaves the previous one in place for the next.
void BossPass(SolidClass*& boss) {
  if (!gSelect) return;
  ReadBossDirection();
  SelectRequest request = gSelect->Mask;
  const bool byPoints = gBossDirType == kDirectionByPoints;
  // Placing by points needs just the body; the other directions need a face, whose id is read from
  // the pick's hits below.
  request.PickFlags = byPoints ? kBodyPicks : kFacePicks;
  request.MaxCount = 1;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  const bool again = HoleFamily().lastHole != nullptr;
  ShowStatusText(1, static_cast<int>(byPoints ? (again ? kBossPrompts.againByPoints : kBossPrompts.firstByPoints)
                                              : (again ? kBossPrompts.again : kBossPrompts.first)));
  if (boss && DataEntryBarExists()) DataEntryBar_Update(boss);
  gSelect->DeselectAll(1);
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return;
  const PickRecord& pick = gSelect->SelList()[0];
  auto* solid = dynamic_cast<SolidClass*>(pick.Entity);
  if (!solid) return;
  // -1 stands for no particular face. The empty test must come before Hits[0] is read.
  const std::int32_t faceId = byPoints || pick.Hits.empty() ? -1 : pick.Hits[0];
  HoleFamilyState& family = HoleFamily();
  // Recorded before the point is placed, so both stay set even when the placement is given up.
  family.lastFaceId = faceId;
  family.lastSolid = solid;
  ShowStatusText(1, static_cast<int>(kBossPrompts.place));
  FeaturePass pass;
  pass.subtype = kBossSubtype;
  pass.solid = solid;
  pass.faceId = faceId;
  pass.directionMode = gBossDirType;
  Pt3D point;
  double u = 0, v = 0;
  // ToolChanged is tested after the call as well, so a point obtained while the tool was being
  // switched builds nothing.
  if (!FacePlacementPoint(solid, faceId, gBossDirType, &point, &u, &v, 1, &pass.direction) || ToolChanged) return;
  pass.points.push_back(point);
  if (SolidClass* made = BuildFeaturePass(pass)) {
    boss = made;
    family.lastHole = made;
    SetBossBarFields(made);
  }
}

bool ReadSize(const char* text, double& value) {
  double read = 0;
  if (!ReadToolValue(text, read)) return false;
  value = std::fabs(read);
  return true;
}

}  // namespace

void SetBossBarFields(SolidClass* boss) {
  if (!DataEntryBarExists()) return;
  const HoleSettings& v = HoleValues();
  // These strings must outlive the SetFields call, since labels holds pointers into them.
  const std::string height = LanguageText(kHeightLabel), diameter = LanguageText(kDiameterLabel),
                    fillet = LanguageText(kFootFilletLabel), draft = LanguageText(kTaperLabel);
  const char* labels[] = {height.c_str(), diameter.c_str(), fillet.c_str(), draft.c_str()};
  // The bar's order differs from the solid's: params[0] is the radius and params[1] the height.
  // The second field shows a diameter, so a radius of 4 appears as 8. OnBossValuesChanged reads
  // the texts in this same order.
  const double values[] = {boss ? boss->data.params[1] : v.bossHeight, 2 * (boss ? boss->data.params[0] : v.radius),
                           boss ? boss->data.params[2] : v.bossFilletRadius, boss ? boss->data.params[3] : v.taper};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kLength,
                                DataEntryKind::kAngle};
  DataEntryBar_SetFields(4, labels, values, kinds);
}

void OnBossValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  HoleSettings& v = HoleValues();
  ReadSize(texts[0], v.bossHeight);
  double diameter = 0;
  // Halved only after a successful read: 10 or -10 stores a radius of 5, and an unreadable text
  // leaves the radius alone.
  if (ReadSize(texts[1], diameter)) v.radius = diameter / 2;
  ReadSize(texts[2], v.bossFilletRadius);
  ReadToolValue(texts[3], v.taper);
  if (flag) return;
  auto* boss = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (!boss) return;
  FeaturePass values;
  values.subtype = kBossSubtype;
  // Mode and direction come from the boss itself, not from gBossDirType, which may have been
  // changed since it was placed.
  values.directionMode = boss->data.S1;
  values.direction = boss->data.yDir;
  ApplyFeatureEdit(boss, values, kEditBossUndo);
}

void BossTool() {
  SetBossBarFields(nullptr);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(OnBossValuesChanged, 1);
  SetupBossStatusLine();
  ForgetLastHole();
  HoleFamily().bossMode = true;
  if (globals) globals->SetControlKeyHook(HoleCtrlHook);
  const PickLoopHooks hooks = GetPickLoopHooks();
  // Passes need both hooks; with either absent the tool just waits to be replaced.
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    // Lives across the passes and starts null, so the first pass has no boss to show in the bar.
    SolidClass* boss = nullptr;
    for (;;) {
      BossPass(boss);
      if (gSelect) gSelect->DeselectAll(1);
      // A click on the direction field starts the pass again with it.
      if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
      if (ToolChanged) break;
    }
  }
  // The hook, the boss mode and the bar handler are shared state that outlasts this function, so
  // every way out of the loop has to pass through here.
  if (globals) globals->SetControlKeyHook(nullptr);
  ForgetLastHole();
  HoleFamily().bossMode = false;
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gStatusLine) gStatusLine->Clear();
}
