/*
 * Colours a solid as a whole or face by face. ColorSolidOrFaces gathers the face hits the
 * selection holds for the solid and writes them to its face colour map; without such hits the
 * solid's own colour is set and the user is asked about face colours left in the map.
 */
#include "cad_entities/core/commands/FaceColors.h"

#include <algorithm>
#include <vector>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "cad_entities/solids/SolidClass.h"
#include "misc/SelectSet.h"

namespace {

constexpr std::uint32_t kTextDropFaceColors = 5859;
constexpr std::uint32_t kTextFaceColorsTitle = 5782;
constexpr int kYesNoStyle = 4;
constexpr int kUndoSolidData = 6;
constexpr std::uint8_t kFaceRecord = 6;

// The number of faces the solid shows; 0 when it has none.
int FaceCount(SolidClass* solid) {
  EntityFacets& facets = solid->data.faceList;
  // The facets are brought up to date first, because the count is read from them.
  facets.Ensure(solid);
  return facets.Faces() ? facets.Faces()->GetCount() : 0;
}

}  // namespace

bool IsFacePickMode() { return IsSelectDeepActive() != 0; }

bool ColorSolidOrFaces(EntData* entity, RGBColor color, bool facePicks) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  if (!solid || entity->Header.Kind != EntKind::kSolid) return false;
  // Recorded before either branch changes the colour or the map.
  solid->UndoAction(kUndoSolidData, 0);
  std::vector<std::int32_t> faces;
  // Hits are read up to the smaller of the count and the capacity of the record, and ids of 0 or
  // below are passed over.
  if (facePicks && gSelect)
    for (const PickRecord& r : gSelect->SelList())
      if (r.Entity == solid && r.Kind == kFaceRecord)
        for (std::int32_t i = 0; i < std::min(r.HitCount, r.HitCapacity()); ++i)
          if (const std::int32_t face = r.Hits[static_cast<std::size_t>(i)]; face > 0) faces.push_back(face);
  auto& map = solid->data.faceColors;
  if (!faces.empty()) {
    const int count = FaceCount(solid);
    // Six faces picked on a box of six colour the solid itself and leave no map entries. With a
    // count of 0 the picked faces go into the map.
    if (count > 0 && static_cast<int>(faces.size()) >= count) {
      solid->SetColor(color);
      map.clear();
    } else {
      for (std::int32_t face : faces) map[face] = color;
    }
    return true;
  }
  solid->SetColor(color);
  if (!map.empty() &&
      RunMessageBoxDlg(LanguageText(kTextDropFaceColors).c_str(), LanguageText(kTextFaceColorsTitle).c_str(),
                       kYesNoStyle) != 0)
    map.clear();
  return true;
}
