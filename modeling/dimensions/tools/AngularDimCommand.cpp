// The Angular tool: two picked lines give the angle of the quadrant the two
// picks lie in, its arc and text placed midway between the picks.
#include <new>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/tools/DimensionTools.h"
#include "math/Pt3DGeometry.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kPickCursor = 60;
constexpr int kFirstPrompt = 453, kSecondPrompt = 454;
constexpr std::uint32_t kUndoText = 455, kNotTwoLinesText = 3267, kNotTwoLinesTitle = 3268;
constexpr short kTwoCurvePickMode = 4;

// Null counts as not a line, so callers can pass picks on unchecked.
bool IsLine(const EntData* e) { return e && e->Header.Kind == EntKind::kLine; }

// For a dimension that never reached the entity list. Its links go before the delete, or the two
// picked lines would stay linked to freed memory.
void Discard(DimenClass* d) {
  d->Relink(false, false);
  LINK_RemoveLinks(d, false, false);
  delete d;
}

}  // namespace

// Returns null when the entities are not both lines or a later step fails, and then nothing of the
// new dimension remains. On success the entity list holds it, and the caller must not delete it.
DimenClass* CreateAngularDim(EntData* first, EntData* second, const Pt3D picks[2]) {
  if (!IsLine(first) || !IsLine(second) || !picks) return nullptr;
  DimenClass* d = new (std::nothrow) AngularDimen(DefaultDimStyle);
  if (!d) return nullptr;
  d->Style.DecimalPlaces = AngularDimDefaults.DecimalPlaces;
  d->SetText(gDimDefaultTexts.Angular.c_str());
  SetUpNewDimension(d, AngularDimen::kSubtype);
  Pt3D place;
  // Picks at (0, 0) and (4, 2), for example, put the arc and text at (2, 1).
  Pt3DLerp(0.5, picks[0], picks[1], &place);
  Pt3D points[6];
  if (!AngularDimen::SetupLines(*d, first, second, place, points, true)) {
    Discard(d);
    return nullptr;
  }
  // The last two points both start at this place, set after SetupLines so that its output cannot
  // replace them.
  points[4] = points[5] = place;
  LINK_AddLink(first, d, LINK_DIMENSION, 0, 1);
  LINK_AddLink(second, d, LINK_DIMENSION, 0, 1);
  d->AssignPoints(points, 6);
  d->SetFontStyle(d->Style.FontStyle);
  // The entity list is checked before anything is appended, while Discard can still free the
  // dimension.
  if (!d->Regenerate() || !gEntList) {
    Discard(d);
    return nullptr;
  }
  AngularDimen::StoreArcPick(*d);
  if (!AppendNewDimension(d)) {
    Discard(d);
    return nullptr;
  }
  // True only if a group was really opened, so CloseGroup is never called without its BeginGroup.
  // The dimension is drawn either way.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kUndoText).c_str(), 1);
  d->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  d->Draw(1);
  DataEntryBar_Update(d);
  return d;
}

void AngularDimCommand() {
  DimTextBar_SetFields(kAngularText);
  DataEntryBar_SetHandler(DimTextBar_OnEdit, 0);
  SetLastToolDim(nullptr);
  while (ToolChanged == 0 && QuitRequested == 0) {
    SetCursorIndex(kPickCursor);
    ShowStatusText(1, kFirstPrompt);
    // Cleared on every pass, so a cancelled pick cannot leave curves from the round before.
    CurveClass* picked[2] = {nullptr, nullptr};
    Pt3D points[2], reference;
    if (PickCornerCurves(kTwoCurvePickMode, picked, &reference, points, kSecondPrompt, kSecondPrompt, nullptr)) {
      if (IsLine(picked[0]) && IsLine(picked[1]))
        CreateAngularDim(picked[0], picked[1], points);
      else
        ShowMessageBox(kMessageBoxInformation, LanguageText(kNotTwoLinesText).c_str(),
                       LanguageText(kNotTwoLinesTitle).c_str());
    }
    SetCursorIndex(kDefaultToolCursor);
  }
  // Takes back the handler installed above, so later edits in the bar no longer reach this tool.
  DataEntryBar_SetHandler(nullptr, 0);
}
