// The CenterMark tool: a centre mark on every picked circle or arc, its
// extension beyond the circle the size typed in the bar.
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "dimensions/CenterMark.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/tools/DimensionTools.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Places centre marks on picked circles and lets the entry bar change the size of the one made
// last. CenterMarkCommand loops over selections, passes the picked entities to CreateCenterMark
// and remembers the newest mark, which it binds to the bar at the start of the next pass.
// CenterMarkBar_OnEdit stores the typed size as the default for later marks and, when its flag is
// 0, also applies it to the bound mark.
constexpr std::uint32_t kCenterMarkCommandSizeLabel = 3266, kMarkUndoText = 452, kSizeUndoText = 3265;
constexpr int kCenterMarkCommandPrompt = 451;
constexpr double kCenterMarkCommandLeastSize = 1e-6;

// The last mark this run made and its id: the pointer alone may outlive an
// undone mark.
CenterMark* gLastMark = nullptr;
std::int32_t gLastMarkId = 0;

// Records one undo action for the entity, in a named group when one can be opened. For a new mark
// it is called after the append; for a size edit it must come before the change, so the old size
// is what gets recorded.
void Group(EntData* entity, std::uint32_t textId, int command) {
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(textId).c_str(), 1);
  entity->UndoAction(command, 0);
  if (grouped) gUndo->CloseGroup();
}

}  // namespace

void CenterMarkBar_SetFields() {
  const std::string label = LanguageText(kCenterMarkCommandSizeLabel);
  const char* entries[2] = {label.c_str(), nullptr};
  const double values[1] = {gDefaultCenterMarkSize};
  const std::uint8_t kinds[1] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, entries, values, kinds);
}

void CenterMarkBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag) {
  (void)kinds;
  (void)changed;
  double size = 0;
  // Unreadable or near-zero input leaves the default and the mark as they were. The sign is
  // dropped, so -2.5 is stored as 2.5, and the refill at the end shows the stored value.
  if (!ReadBarNumber(texts[0], &size)) return;
  size = std::fabs(size);
  if (size < kCenterMarkCommandLeastSize) return;
  gDefaultCenterMarkSize = size;
  if (flag == 0) {
    auto* mark = dynamic_cast<DimenClass*>(DataEntryBar_GetEntity(1));
    if (mark && mark->Header.SubType == CenterMark::kSubtype) {
      Group(mark, kSizeUndoText, 6);
      mark->Draw(4);
      CenterMark::SetExtension(*mark, size, true);
      mark->Regenerate();
      mark->Draw(1);
    }
  }
  CenterMarkBar_SetFields();
}

DimenClass* CreateCenterMark(EntData* circle) {
  if (!IsDimensionableCircle(circle)) return nullptr;
  auto* mark = new (std::nothrow) CenterMark(DefaultDimStyle);
  if (!mark) return nullptr;
  AssignDimensionLayer(mark);
  if (globals) mark->Header.Pen = globals->DimensionPen;
  // The link to the circle is made before Regenerate, so the mark is already tied to the circle it
  // measures when its geometry is built.
  LINK_AddLink(circle, mark, LINK_DIMENSION, 0, 1);
  mark->Header.SetSubType(CenterMark::kSubtype);
  mark->SetExtension(std::fabs(gDefaultCenterMarkSize), true);
  if (!mark->Regenerate() || !AppendNewDimension(mark)) {
    // The link already exists when either step fails, so it is taken down before the delete;
    // otherwise the circle would keep a link to a freed mark.
    mark->Relink(false, false);
    LINK_RemoveLinks(mark, false, false);
    delete mark;
    return nullptr;
  }
  Group(mark, kMarkUndoText, 3);
  mark->Draw(1);
  return mark;
}

void CenterMarkCommand() {
  CenterMarkBar_SetFields();
  DataEntryBar_SetHandler(CenterMarkBar_OnEdit, 0);
  gLastMark = nullptr;
  gLastMarkId = 0;
  while (ToolChanged == 0 && QuitRequested == 0 && gSelect) {
    // The mark may have been undone since the last pass, so it is bound to the bar only after
    // IsLiveEntity has found it with the same id.
    if (IsLiveEntity(gLastMark, gLastMarkId)) DataEntryBar_Update(gLastMark);
    SelectRequest request = gSelect->Mask;
    SetPickFilter(request.KindFilter, EntKind::kCircle, kFilterClearAll);
    SetPickFilter(request.KindFilter, EntKind::kCircle, kFilterOnly);
    // Lines are let through as well because IsDimensionableCircle accepts line entities that are
    // circular edges. Other lines can be picked too, but CreateCenterMark returns null for them.
    SetPickFilter(request.KindFilter, EntKind::kLine, kFilterAllow);
    ShowStatusText(1, kCenterMarkCommandPrompt);
    if (gSelect->SelectEntities(request, 1, 0) && ToolChanged == 0) {
      // The entities are copied out first, so making marks cannot disturb the selection list while
      // it is being walked.
      std::vector<EntData*> picked;
      for (const PickRecord& r : gSelect->SelList()) picked.push_back(r.Entity);
      for (EntData* entity : picked)
        if (auto* mark = dynamic_cast<CenterMark*>(CreateCenterMark(entity))) {
          gLastMark = mark;
          gLastMarkId = mark->Header.EntityId;
        }
    }
    gSelect->DeselectAll(1);
  }
  DataEntryBar_SetHandler(nullptr, 0);
}
