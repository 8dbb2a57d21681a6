// Texts turned into geometry: lines and B-splines along the outlines of
// each character, joined where they continue each other and grouped per
// character; or flattened contours, from which polygons are made.
#include <cmath>
#include <memory>
#include <new>

#include "base/zolList.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveJoins.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/TextClass.h"
#include "drafting/TextToPolygons.h"

namespace {

constexpr double kShortestQuadratic = 0.0001;
constexpr int kPolylineSamples = 5;

// The stroke font's strokes are open polylines; other outlines close.
bool OpenContours(const TextClass& text) {
  return text.IsStrokeFont() || FontTable::IsTrueType(text.GetFontIndex()) == 0;
}

EntData* SegmentCurve(const ContourSegment& piece) {
  if (!piece.quadratic) return LineClass::ConstructFromTwoPoints(piece.start, piece.end);
  if (Pt3DDistance(piece.start, piece.end) < kShortestQuadratic) return nullptr;
  // The quadratic itself: a B-spline on its three control points (degree
  // 2), which keeps the character's outline exactly.
  const Pt3D points[3] = {piece.start, piece.control, piece.end};
  BSplClass* spline = BSplClass::ConstructFromPoints(points, 3, BSplSubType::kControlPoints);
  if (!spline) return nullptr;
  if (!spline->Regenerate()) {
    delete spline;
    return nullptr;
  }
  return spline;
}

}  // namespace

void TextClass::ToCurves(zolList* curves, zolList* groups) {
  const bool screen = Header.SubType == kScreen;
  if (screen) {
    // Laid into its own plane, so that the curves lie where the text does.
    Header.SetSubType(kFixed);
    SetAngle(0);
    BuildDisplayPoints(0, 0, 0);
  }
  Header.Pen.SetPattern(0);
  const bool open = OpenContours(*this);
  for (const TextGlyph& glyph : Glyphs) {
    zolList pieces, joined;
    for (const GlyphContour& contour : glyph.Contours)
      WalkContourSegments(contour, open, [&](const ContourSegment& piece) {
        if (EntData* curve = SegmentCurve(piece)) pieces.Add(curve);
      });
    JoinTangentCurves(&pieces, &joined);
    // The pieces a join replaced are no longer listed: they go.
    for (int i = 0; i < pieces.Count(); ++i)
      if (!joined.Find(pieces.Get(i))) delete static_cast<EntData*>(pieces.Get(i));
    if (!curves) {
      for (int i = 0; i < joined.Count(); ++i) delete static_cast<EntData*>(joined.Get(i));
      continue;
    }
    for (int i = 0; i < joined.Count(); ++i) curves->Add(joined.Get(i));
    if (groups && joined.Count() > 0)
      if (GroupClass* group = GroupClass::CreateFromList(&joined)) groups->Add(group);
  }
  if (screen) Header.SetSubType(kScreen);
}

int TextClass::GetGlyphPolylines(int index, short* count, short pointCounts[kPolylineContours],
                                 std::vector<Pt3D>* points) const {
  if (count) *count = 0;
  if (pointCounts)
    for (int i = 0; i < kPolylineContours; ++i) pointCounts[i] = 0;
  if (points) points->clear();
  if (!HasOutlines() || index < 0 || index >= static_cast<int>(Glyphs.size())) return 0;
  const TextGlyph& glyph = Glyphs[static_cast<std::size_t>(index)];
  const int contours = static_cast<int>(glyph.Contours.size());
  if (count) *count = static_cast<short>(std::min(contours, 32767));
  const bool open = OpenContours(*this);
  std::vector<Pt3D> line;
  for (int c = 0; c < contours && c < kPolylineContours; ++c) {
    FlattenContourInto(glyph.Contours[static_cast<std::size_t>(c)], kPolylineSamples, open, &line);
    if (pointCounts) pointCounts[c] = static_cast<short>(std::min<std::size_t>(line.size(), 32767));
    if (points) points->insert(points->end(), line.begin(), line.end());
  }
  return contours;
}

int TextClass::ToPolygonList(zolList* list) { return ConvertTextToPolygons(this, 1, list); }
