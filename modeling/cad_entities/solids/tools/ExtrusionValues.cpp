/*
 * Builds an extrusion solid from a vector and shows an extrusion's values in the data-entry bar,
 * with the vector, length and draft kept in globals that the extrusion tools share.
 */
#include "cad_entities/solids/tools/ExtrusionValues.h"

#include <new>
#include <string>

#include "base/LanguageText.h"
#include "cad_entities/solids/ExtrudeParams.h"
#include "cad_entities/solids/SolidClass.h"
#include "misc/DataEntryBar.h"

double gExtrudeDraft = 0.0;
SolidClass* gExtrudeSolid = nullptr;
std::int16_t gExtrudeToolActive = 0;

void NewExtrudeSolid(SolidClass** solid, const Pt3D& d) {
  if (solid) *solid = ExtrusionSolidFromVector(d, gExtrudeDraft);
}

void ShowExtrudeFields(const Pt3D& v, double draft) {
  static constexpr std::uint32_t kLabels[5] = {150, 151, 152, 236, 1030};
  static constexpr std::uint8_t kKinds[5] = {8, 9, 10, 11, 4};
  std::string texts[5];
  const char* labels[5] = {};
  for (int i = 0; i < 5; ++i) {
    texts[i] = LanguageText(kLabels[i]).substr(0, 254);
    labels[i] = texts[i].c_str();
  }
  // Remembered before the values are laid out, since the fourth field reads gExtrudeLength: v =
  // (3, 4, 0) shows 3, 4, 0, 5 and the draft.
  gExtrudeVector = v;
  gExtrudeLength = v.Length();
  const double values[5] = {v.x, v.y, v.z, gExtrudeLength, draft};
  DataEntryBar_SetFields(5, labels, values, kKinds);
}
