#include "drafting/TextExplode.h"

#include <memory>

#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/TextClass.h"
#include "math/Xform3D.h"

namespace {

constexpr int kCurveSamples = 6;

}  // namespace

int ExplodeText(const TextClass& text, std::vector<EntData*>& list) {
  const std::size_t first = list.size();
  std::unique_ptr<EntData> copy(text.Copy(Xform3D()));
  auto* own = dynamic_cast<TextClass*>(copy.get());
  if (!own) return 0;
  own->Header.Member = 0;
  if (!own->HasOutlines()) own->BuildDisplayPoints(0, 0, 0);
  const bool open = own->IsStrokeFont();
  for (const TextGlyph& glyph : own->Glyphs) {
    for (const GlyphContour& contour : glyph.Contours) {
      std::vector<Pt3D> points = FlattenContour(contour, kCurveSamples, open);
      if (!open && points.size() > 2) points.push_back(points.front());
      if (points.size() < 2) continue;
      LineClass* line = LineClass::ConstructEmpty();
      if (!line) continue;
      line->Header.SetSubType(LineSubType::kPolyline);
      line->AssignPoints(points.data(), static_cast<int>(points.size()));
      CopyEntityData(&text, line);
      line->Header.Member = 0;
      line->Regenerate();
      list.push_back(line);
    }
  }
  if (list.size() == first) list.push_back(copy.release());
  return static_cast<int>(list.size() - first);
}
