/*
 * Edits the points per curve and the spacing mode of one or more curve meshes together. Adding
 * entities folds their values: the first mesh supplies them and later ones can only mark them as
 * differing, which filling shows as no selection or an empty field. Apply compares the controls
 * with the folded values and writes just what differs, so a setting left alone keeps each mesh's
 * own value. Spacing is enabled and written only for meshes of the spanned kind.
 */
#include "dialogs/EntEditMeshCCrvPage.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDimPageParts.h"
#include "ui/DialogParts.h"
#include "ui/zolDialog.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditMeshCCrvPageTextVertices = 2437, kEntEditMeshCCrvPageTextFaces = 2438,
                        kTextSpacing = 2440, kEntEditMeshCCrvPageTextPoints = 2445;
// List order carries meaning: items 0 to 3 stand for spacing modes 1 to 4, and both filling and
// Apply rely on it.
constexpr std::uint32_t kSpacingItems[] = {2441, 2442, 2443, 2444};

std::int16_t PointsOf(const MeshClass& mesh) {
  const double v = mesh.Data.SampleCount;
  // The limits lie one beyond the 16-bit range because the cast drops the fraction: 32767.5 passes
  // and gives 32767, while 32768 gives 0. Writing the test negated sends NaN to 0 as well.
  if (!(v > std::numeric_limits<std::int16_t>::min() - 1.0 && v < std::numeric_limits<std::int16_t>::max() + 1.0))
    return 0;
  return static_cast<std::int16_t>(v);
}

// A whole number that fits 16 bits, with nothing else but blanks around it.
bool ReadShort(const char* text, std::int16_t* out) {
  if (!text) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an older error would otherwise reject a
  // good number.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (end == text || errno != 0) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Text left after the blanks rejects the whole entry: "12 " gives 12, but "12.5" fails at the
  // point.
  if (*end != '\0') return false;
  if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return false;
  *out = static_cast<std::int16_t>(v);
  return true;
}

}  // namespace

zolMeshCCrvEditPage::zolMeshCCrvEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  zolDialog* d = GetDialog();
  if (!d || !d->GetSysObj()) return;
  AddLabel(*this, kVertexLabel, DialogRect(1, 9, 85, 22), kEntEditMeshCCrvPageTextVertices);
  AddLabelText(*this, kVertexCount, DialogRect(90, 9, 142, 22), "999", kAlignRight);
  AddLabel(*this, kFaceLabel, DialogRect(1, 24, 85, 37), kEntEditMeshCCrvPageTextFaces);
  AddLabelText(*this, kFaceCount, DialogRect(90, 24, 142, 37), "999", kAlignRight);
  AddLabel(*this, -1, DialogRect(1, 52, 65, 65), kTextSpacing);
  if (zolDropDownControl* list = AddDropList(*this, kSpacing, DialogRect(71, 49, 194, 192)))
    for (std::uint32_t id : kSpacingItems) list->AddItem(LanguageText(id).c_str());
  AddLabel(*this, -1, DialogRect(1, 77, 65, 91), kEntEditMeshCCrvPageTextPoints);
  AddControl(new zolEditControl(d, kPointsPerCurve, 0, "", DialogRect(71, 73, 194, 96)), 0);
}

bool zolMeshCCrvEditPage::IsCurveMesh(const EntData* entity) {
  if (!entity || !entity->Header.IsType(EntKind::kMesh)) return false;
  const std::uint8_t s = entity->Header.SubType;
  // The cast is part of the test, so AddEntity can use a static_cast on what passes.
  return (s == MeshSubtype::kCurvesSpaced || s == MeshSubtype::kExtrusion) &&
         dynamic_cast<const MeshClass*>(entity) != nullptr;
}

bool zolMeshCCrvEditPage::AddEntity(EntData* entity) {
  if (!valid || !IsCurveMesh(entity)) return Refuse();
  const auto* mesh = static_cast<const MeshClass*>(entity);
  // Must be decided before the entity is appended, since an empty list is what marks the first
  // mesh. With 12, 12 and 20 points, the third mesh sets the mixed flag and the kept value stays
  // 12.
  if (Entities().empty()) {
    spacing = mesh->Data.SpacingMode;
    pointsPerCurve = PointsOf(*mesh);
  } else {
    if (!spacingMixed && mesh->Data.SpacingMode != spacing) spacingMixed = 1;
    if (!pointsMixed && PointsOf(*mesh) != pointsPerCurve) pointsMixed = 1;
  }
  // One spanned mesh among extrusions is enough to enable the spacing list.
  if (entity->Header.SubType == MeshSubtype::kCurvesSpaced) spanned = 1;
  AppendEntity(entity);
  return true;
}

void zolMeshCCrvEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  if (show) EnableSpacing();
}

void zolMeshCCrvEditPage::EnableSpacing() {
  if (zolControl* list = FindControlById(kSpacing)) list->SetEnabled(spanned);
}

bool zolMeshCCrvEditPage::FillControls() {
  if (!zolEntEditCtlPage::FillControls()) return false;
  zolDialog* d = GetDialog();
  if (!d) return true;
  // Counts belong to a single mesh; for several the page shows question marks instead of a sum.
  const MeshClass* one = Entities().size() == 1 ? dynamic_cast<const MeshClass*>(Entities().front()) : nullptr;
  const std::string vertices = one ? std::to_string(static_cast<unsigned>(std::max(0, one->Data.NumVertices))) : "???";
  const std::string faces = one ? std::to_string(static_cast<unsigned>(std::max(0, one->Data.NumFaces))) : "???";
  d->SetControlText(kVertexCount, vertices.c_str());
  d->SetControlText(kFaceCount, faces.c_str());
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kSpacing))) {
    if (spacingMixed) {
      list->SetSelection(-1);
      // No list item maps to -1, so after a mixed start whichever item the user picks counts as a
      // change.
      spacing = -1;
    } else {
      list->SetSelection(spacing == 2 ? 1 : spacing == 3 ? 2 : spacing == 4 ? 3 : 0);
    }
  }
  if (pointsMixed) {
    d->SetControlText(kPointsPerCurve, "");
    // Zero lies below the least count, so each number Apply accepts differs from it and is taken
    // as a change.
    pointsPerCurve = 0;
  } else {
    d->SetControlText(kPointsPerCurve, std::to_string(pointsPerCurve).c_str());
  }
  if (GetActive()) EnableSpacing();
  return true;
}

void zolMeshCCrvEditPage::ApplyChanges() {
  bool changed = false;
  // From here the flag means that each mesh keeps its own spacing; only a really changed choice
  // clears it. The points flag below works the same way.
  spacingMixed = 1;
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kSpacing))) {
    std::int32_t item = -1;
    if (list->GetSelection(&item, nullptr, 0) && item >= 0) {
      // Turns the item back into a mode: item 2 becomes mode 3, the reverse of the mapping used
      // when filling.
      const int chosen = item <= 3 ? item + 1 : 1;
      if (chosen != spacing) {
        spacing = chosen;
        spacingMixed = 0;
        changed = true;
      }
    }
  }
  pointsMixed = 1;
  char text[64] = {};
  std::int16_t typed = 0;
  zolDialog* d = GetDialog();
  // Unreadable text, an unchanged number or one below 2 is ignored without a message, and the
  // meshes keep their counts.
  if (d && d->GetControlText(kPointsPerCurve, text, sizeof text) >= 0 && ReadShort(text, &typed) &&
      typed != pointsPerCurve && typed >= kLeastPoints) {
    pointsPerCurve = typed;
    pointsMixed = 0;
    changed = true;
  }
  // Without a change no undo snapshot is taken and no mesh is marked for rebuilding.
  if (!changed) return;
  for (EntData* e : Entities()) {
    auto* mesh = dynamic_cast<MeshClass*>(e);
    if (!mesh) continue;
    mesh->UndoAction(kUndoSnapshot, 0);
    // In a mixed selection, extruded meshes skip the spacing but still take a new point count
    // below.
    if (mesh->Header.SubType == MeshSubtype::kCurvesSpaced && !spacingMixed)
      mesh->Data.SpacingMode = static_cast<std::int16_t>(spacing);
    if (!pointsMixed) mesh->Data.SampleCount = pointsPerCurve;
    LINK_MarkOutOfDate(1, mesh);
  }
}

void zolMeshCCrvEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  // The mixed and spanned flags are only ever raised while adding, so they must be cleared before
  // another set of entities is loaded.
  spanned = spacingMixed = pointsMixed = 0;
  spacing = -1;
  pointsPerCurve = 0;
}
