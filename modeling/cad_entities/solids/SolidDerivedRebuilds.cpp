/*
 * Rebuilds solids that follow from other entities and turns a text's outlines into sheets. Linked
 * copies, sketch solids and text outlines are reached through function pointers kept in file-wide
 * variables, so the matching Set call must come before these can do any work. A text passes
 * through TextGlyphs, which filters its contours, and GlyphSheet, which makes one sheet per glyph;
 * CoverTextProfile then joins the sheets for a sweep, while RebuildThickenText thickens each and
 * unites the results.
 */
#include "cad_entities/solids/SolidDerivedRebuilds.h"

#include <algorithm>
#include <string>
#include <utility>

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "kernel/Offsets.h"
#include "kernel/Topology.h"

namespace {

constexpr std::int16_t kOtherSide = 2;
constexpr std::int16_t kBothSides = 3;
constexpr std::size_t kFewestContourPoints = 3;

LinkedCopyRefresh gLinkedCopyRefresh = nullptr;
TextOutlineSource gTextOutlineSource = nullptr;
SketchSupportUpdate gSketchSupportUpdate = nullptr;
SketchSupportCarrier gSketchSupportCarrier = nullptr;

struct CoveredContour {
  kern::BodyPtr sheet;
  kern::Box box;
  double size = 0;
};

// Equal bounds count as inside. Contours lying in one plane, such as z = 0, share that coordinate,
// so a strict comparison would never find a hole.
bool BoxInside(const kern::Box& inner, const kern::Box& outer) {
  return inner.low.x >= outer.low.x && inner.low.y >= outer.low.y && inner.low.z >= outer.low.z &&
         inner.high.x <= outer.high.x && inner.high.y <= outer.high.y && inner.high.z <= outer.high.z;
}

// The squared diagonal, which is enough for sorting: a flat 10 by 14 box gives 296, a 6 by 10 box
// 136.
double BoxSize(const kern::Box& box) {
  const double dx = box.high.x - box.low.x, dy = box.high.y - box.low.y, dz = box.high.z - box.low.z;
  return dx * dx + dy * dy + dz * dz;
}

void ReportGlyph(SolidClass* solid) {
  AcisReportOutcome(AcisFailure(LanguageText(kTextGlyphFailedText).c_str()), solid, nullptr);
}

}  // namespace

short RebuildBodySolid(SolidClass* solid) { return solid && GetAcisEntity(solid) ? 1 : 0; }

void SetLinkedCopyRefresh(LinkedCopyRefresh refresh) { gLinkedCopyRefresh = refresh; }

short RefreshLinkedCopy(SolidClass* copy) {
  if (!copy || !gLinkedCopyRefresh) return -1;
  // A zero or negative result becomes 0, which keeps -1 for the case where no refresh is
  // installed.
  return gLinkedCopyRefresh(copy) > 0 ? 1 : 0;
}

void SetSketchSupportUpdate(SketchSupportUpdate update) { gSketchSupportUpdate = update; }

void SetSketchSupportCarrier(SketchSupportCarrier carrier) { gSketchSupportCarrier = carrier; }

void CarrySketchesOnSolid(SolidClass* support, const Xform3D& xform) {
  if (support && gSketchSupportCarrier) gSketchSupportCarrier(support, xform);
}

short SketchSolidRebuild(SolidClass* solid, short mode) {
  if (!solid || !gSketchSupportUpdate) return -1;
  gSketchSupportUpdate(solid, mode);
  return 1;
}

short ShellHasVariableThickness(SolidClass* solid) {
  if (!solid || solid->data.features.empty()) return 0;
  bool haveFirst = false;
  double first = 0;
  // With params[0] = 2 and face values 2, 0 and 3, the first sets the reference, the 0 is skipped
  // and the 3 differs, so the answer is 1. Thicknesses are compared exactly, without a tolerance.
  for (const std::int32_t id : solid->data.faceIds) {
    double thickness = solid->data.params[0];
    std::int16_t flag = 0;
    double value = 0;
    if (solid->GetShellParams(id, &value, &flag)) thickness = value;
    if (thickness == 0) continue;
    if (!haveFirst) {
      first = thickness;
      haveFirst = true;
    } else if (thickness != first) {
      return 1;
    }
  }
  return 0;
}

void SetTextOutlineSource(TextOutlineSource source) { gTextOutlineSource = source; }

bool TextOutlinesAvailable() { return gTextOutlineSource != nullptr; }

std::vector<GlyphContours> TextGlyphs(EntData* text) {
  std::vector<GlyphContours> glyphs, kept;
  if (!text || !gTextOutlineSource || !gTextOutlineSource(text, glyphs)) return kept;
  for (GlyphContours& glyph : glyphs) {
    GlyphContours contours;
    // Fewer than three points enclose no area. A glyph left without contours is dropped whole, so
    // the result can hold fewer entries than the text has characters.
    for (std::vector<Pt3D>& contour : glyph)
      if (contour.size() >= kFewestContourPoints) contours.push_back(std::move(contour));
    if (!contours.empty()) kept.push_back(std::move(contours));
  }
  return kept;
}

kern::BodyPtr GlyphSheet(const GlyphContours& glyph) {
  std::vector<CoveredContour> covered;
  for (const std::vector<Pt3D>& contour : glyph) {
    kern::BodyPtr wire = MakePolylineWire(contour, true);
    CoveredContour c;
    c.sheet = wire ? CoverProfileWire(wire.get(), Pt3D{}) : nullptr;
    if (!c.sheet || !kern::BodyBox(*c.sheet, false, c.box).ok()) return nullptr;
    c.size = BoxSize(c.box);
    covered.push_back(std::move(c));
  }
  if (covered.empty()) return nullptr;
  // Larger contours come first, so that an outline is already listed when its holes are reached.
  // For a letter O the outer ring becomes the outline and the inner ring is subtracted from it;
  // the dot and stem of an i lie apart and become two outlines.
  std::stable_sort(covered.begin(), covered.end(),
                   [](const CoveredContour& a, const CoveredContour& b) { return a.size > b.size; });
  // Each contour is either a new outline or a hole of the first larger
  // outline that holds it.
  std::vector<std::size_t> outlines;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    std::size_t holder = covered.size();
    for (std::size_t o : outlines)
      if (BoxInside(covered[i].box, covered[o].box)) {
        holder = o;
        break;
      }
    if (holder == covered.size()) {
      outlines.push_back(i);
      continue;
    }
    // Changes the holder's sheet in place; the contour's own sheet is not used again.
    if (!kern::Subtract(*covered[i].sheet, *covered[holder].sheet).ok()) return nullptr;
  }
  // The first contour finds no outline to hold it and so becomes one itself, which means front()
  // exists whenever covered is not empty.
  kern::BodyPtr sheet = std::move(covered[outlines.front()].sheet);
  for (std::size_t k = 1; k < outlines.size(); ++k)
    if (!kern::Combine(*covered[outlines[k]].sheet, *sheet).ok()) return nullptr;
  return sheet;
}

kern::BodyPtr CoverTextProfile(EntData* text, SolidClass* solid) {
  const std::vector<GlyphContours> glyphs = TextGlyphs(text);
  if (glyphs.empty()) {
    Log::Warning(LanguageText(kTextOutlinesMissingText));
    return nullptr;
  }
  kern::BodyPtr sheet;
  for (const GlyphContours& glyph : glyphs) {
    kern::BodyPtr piece = GlyphSheet(glyph);
    // One bad glyph gives up the whole text, so no caller receives a sheet with characters left
    // out.
    if (!piece) {
      ReportGlyph(solid);
      return nullptr;
    }
    if (!sheet)
      sheet = std::move(piece);
    else if (!kern::Combine(*piece, *sheet).ok())
      return nullptr;
  }
  return sheet;
}

short RebuildThickenText(EntData* text, SolidClass* solid) {
  if (!text || !solid) return 0;
  const std::vector<GlyphContours> glyphs = TextGlyphs(text);
  if (glyphs.empty()) {
    Log::Warning(LanguageText(kTextOutlinesMissingText));
    return 0;
  }
  const SolidData& d = solid->data;
  // The side is expressed by the sign: params[0] = 3 gives -3 when S1 is 2. For both sides the
  // value keeps its sign and the flag is passed along.
  const double t = d.S1 == kOtherSide ? -d.params[0] : d.params[0];
  const bool both = d.S1 == kBothSides;
  kern::BodyPtr body;
  for (const GlyphContours& glyph : glyphs) {
    kern::BodyPtr sheet = GlyphSheet(glyph);
    kern::BodyPtr thick;
    if (!sheet || !kern::ThickenSheet(*sheet, t, both, thick).ok() || !thick) {
      ReportGlyph(solid);
      return 0;
    }
    if (!body)
      body = std::move(thick);
    else if (!kern::Unite(*thick, *body).ok()) {
      ReportGlyph(solid);
      return 0;
    }
  }
  // Reached only when all glyphs are thickened and united, so an earlier return leaves the solid's
  // present body bound. The glyph list was not empty, so a body exists here.
  ReplaceAcisEntity(solid, body.release(), 0);
  return 1;
}
