// How each kind of entity becomes page content: every point goes through
// the document's model-to-page map, so the page shows what the current view
// shows, flattened.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "acis/AcisFacets.h"
#include "acis/AcisHiddenLine.h"
#include "base/SystemLanguage.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "dimensions/DimenClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "drafting/HatchClass.h"
#include "drafting/LinePattern.h"
#include "drafting/PolyClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "files/filters/PdfFonts.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/ZolPdfDocument.h"

namespace {

// Subtypes 1 and 8 are one connected run through all points; subtype 2 is a list of separate point
// pairs. DrawLine draws no other subtype.
constexpr std::uint8_t kLineRun = 1;
constexpr std::uint8_t kLineSegments = 2;
constexpr std::uint8_t kLineRunAlt = 8;
// Side of the square drawn for a dash of length zero, which would otherwise leave no mark.
constexpr double kDotSize = 0.0001;

double Channel(std::uint8_t value) { return value / 255.0; }

// White, the colour of strokes on a dark screen (and the drawing files'
// colour 7), would vanish on the white page: it prints black.
RGBColor OnPaper(RGBColor c) { return c == RGBColor{255, 255, 255} ? RGBColor{0, 0, 0} : c; }

Pt3D DefPoint(const EntData* entity, int index) {
  Pt3D p{};
  entity->GetPts(&p, index);
  return p;
}

// Moves from along the straight line to to, in the page plane with z dropped: from (0, 0) to (3,
// 4) by 2.5 gives (1.5, 2). Coincident points return from and avoid a division by zero. The step
// is not limited, so a distance longer than the line ends beyond to.
Pt3D Towards(const Pt3D& from, const Pt3D& to, double distance) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length <= 0) return from;
  return Pt3D{from.x + dx / length * distance, from.y + dy / length * distance, 0};
}

bool Dashed(const EntData* entity) { return entity->Header.Pen.GetPattern() != 0; }

// Owns entities made for one drawing.
struct OwnedEntities {
  // The list owns its entities and deletes them with itself. Do not copy the struct: both copies
  // would delete the same entities.
  std::vector<EntData*> list;
  ~OwnedEntities() {
    for (EntData* e : list) delete e;
  }
};

}  // namespace

// The sign of the weight chooses the scale: 0 gives a thin 0.1, -0.01 times 72 gives 0.72, and 25
// divided by 50 gives 0.5. The sign is dropped at the end.
double PdfPenLineWidth(double weight) {
  double w = weight;
  if (w == 0) w = 0.1;
  else if (w < 0) w *= 72;
  else w /= 50;
  return std::fabs(w);
}

// Leaves a saved graphics state open, which the calling method must close with PdfRestoreState.
// Tests that return early therefore belong before this call, as in DrawLine and DrawHatch.
void ZolPdfDocument::ApplyPen(const EntData* entity) {
  const RGBColor c = OnPaper(entity->GetColor());
  PdfSetColor(Channel(c.r), Channel(c.g), Channel(c.b));
  PdfSetLineWidth(PdfPenLineWidth(entity->Header.Pen.GetWeight()));
  PdfSaveState();
}

void ZolPdfDocument::DrawEntityList(const std::vector<EntData*>& list) {
  for (EntData* e : list) DrawEntity(e);
}

void ZolPdfDocument::DrawLine(EntData* entity) {
  const std::uint8_t subtype = entity->Header.SubType;
  const int count = entity->GetNumDefPoints();
  if (subtype != kLineRun && subtype != kLineRunAlt && subtype != kLineSegments) return;
  ApplyPen(entity);
  const bool dashed = Dashed(entity);
  // A negative count would turn into a huge size in the cast, hence the max.
  std::vector<Pt3D> points(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    points[static_cast<std::size_t>(i)] = DefPoint(entity, i);
    ModelToPage(points[static_cast<std::size_t>(i)]);
  }
  if (subtype == kLineSegments) {
    // Pairs do not share points: five points draw 0-1 and 2-3, and the odd last one is left out.
    for (int i = 0; i + 1 < count; i += 2) {
      if (dashed) {
        DrawDashedSegment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)], entity);
      } else {
        PdfMoveTo(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
        PdfLineTo(points[static_cast<std::size_t>(i + 1)].x, points[static_cast<std::size_t>(i + 1)].y);
      }
      PdfStroke();
    }
  } else {
    // Must come before the run's first PdfMoveTo, because each head builds and paints a path of
    // its own and would cut into one already begun.
    DrawArrowHeads(entity);
    if (count > 0) {
      if (dashed) {
        // The pattern starts afresh at each vertex, since every segment is dashed by itself.
        for (int i = 0; i + 1 < count; ++i)
          DrawDashedSegment(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)], entity);
      } else {
        PdfMoveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i)
          PdfLineTo(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
      }
      PdfStroke();
    }
  }
  PdfRestoreState();
}

// Draws one segment with the pen's pattern by hand, in page coordinates. dashes[0] holds the
// number of entries; the entries after it are signed lengths, positive for a stroke, negative for
// a gap and zero for a dot. The last stroke may be left unpainted in the path, so the caller must
// finish with PdfStroke, as DrawLine does.
void ZolPdfDocument::DrawDashedSegment(const Pt3D& a, const Pt3D& b, const EntData* entity) {
  double dashes[LinePattern::kMaxDashes + 1] = {};
  const Pen& pen = entity->Header.Pen;
  LinePattern::GetDashes(pen.GetPattern(), pen.GetWidth() * 50, dashes);
  const int n = std::min(static_cast<int>(dashes[0]), LinePattern::kMaxDashes);
  if (n <= 0) return;
  PdfMoveTo(a.x, a.y);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double period = std::fabs(dashes[1]) + (n > 1 ? std::fabs(dashes[2]) : 0);
  // Keeps the loop below finite. A period near zero would hardly move t forward, and a tiny one on
  // a long segment would flood the page with strokes; both leave the segment undrawn.
  if (period <= 1e-6 || len / period > 100000) return;
  Pt3D c = a;
  double t = 0;
  // With a length of 9 and dashes 4 and -2, t goes to 4 (stroke), 6 (gap) and 10. That is past the
  // end, so the last stroke is cut off at b, 3 long instead of 4.
  while (t < len) {
    for (int i = 1; i <= n; ++i) {
      const double v = dashes[i];
      t += std::fabs(v);
      if (t > len) {
        if (v > 0) PdfLineTo(b.x, b.y);
        return;
      }
      if (v > 0) {
        c = Towards(c, b, std::fabs(v));
        PdfLineTo(c.x, c.y);
        PdfStroke();
      } else if (v == 0) {
        // A dot moves neither c nor t.
        PdfRect(c.x, c.y, kDotSize, kDotSize);
      } else {
        c = Towards(c, b, std::fabs(v));
        PdfMoveTo(c.x, c.y);
      }
    }
  }
}

void ZolPdfDocument::DrawArrowHeads(const EntData* entity) {
  const Pen& pen = entity->Header.Pen;
  // Two points are the least that give a head its direction.
  if ((!pen.GetFlag2() && !pen.GetFlag3()) || entity->GetNumDefPoints() < 2) return;
  Pt3D first = DefPoint(entity, 0), second = DefPoint(entity, 1);
  ModelToPage(first);
  ModelToPage(second);
  // Flag 2 asks for a head at the start and flag 3 for one at the end. Each is aimed by the point
  // next to its tip, so on a bent run it follows the first or last segment.
  if (pen.GetFlag2()) DrawArrowHead(first, second, entity);
  if (pen.GetFlag3()) {
    const int last = entity->GetNumDefPoints() - 1;
    Pt3D end = DefPoint(entity, last), before = DefPoint(entity, last - 1);
    ModelToPage(end);
    ModelToPage(before);
    DrawArrowHead(end, before, entity);
  }
}

// A filled triangle with its tip on the line's end, as long and wide as the
// pen's arrow (inches at the page scale).
void ZolPdfDocument::DrawArrowHead(const Pt3D& tip, const Pt3D& from, const EntData* entity) {
  const Pen& pen = entity->Header.Pen;
  // An arrow length of 0.25 at a page scale of 0.5 gives 9 points.
  const double length = pen.GetArrowLength() * 72 * scale_;
  const double half = pen.GetArrowWidth() * 72 * scale_ / 2;
  const double dx = from.x - tip.x, dy = from.y - tip.y;
  const double d = std::hypot(dx, dy);
  // Coincident points have no direction; returning here also avoids dividing by zero below.
  if (d <= 0 || length <= 0) return;
  const double ux = dx / d, uy = dy / d;
  // (bx, by) is the middle of the base, and (-uy, ux) is the direction across the line. Tip (0,
  // 0), from (10, 0), length 6 and half 2 give the base corners (6, 2) and (6, -2).
  const double bx = tip.x + ux * length, by = tip.y + uy * length;
  PdfMoveTo(tip.x, tip.y);
  PdfLineTo(bx - uy * half, by + ux * half);
  PdfLineTo(bx + uy * half, by - ux * half);
  PdfLineTo(tip.x, tip.y);
  PdfFillStroke();
}

void ZolPdfDocument::DrawCurve(EntData* entity) {
  ApplyPen(entity);
  const bool dashed = Dashed(entity);
  // Unlike lines, curves use the dash setting of the page itself, with a fixed 5 by 5 pattern;
  // PdfSetSolid below takes it off again.
  if (dashed) PdfSetDash(5, 5);
  DrawArrowHeads(entity);
  if (!entity->DispPts || entity->NumDispPts <= 0) entity->BuildDisplayPoints(1, 0, 0);
  // Smoothing needs one connected run. Separate pairs, or fewer than two points, go to
  // DrawDisplayPoints instead.
  if (entity->DispPts && entity->NumDispPts >= 2 && entity->DispPtsKind != kDispSegments) {
    std::vector<Pt3D> run;
    run.reserve(static_cast<std::size_t>(entity->NumDispPts));
    for (int i = 0; i < entity->NumDispPts; ++i) {
      Pt3D p{entity->DispPts[i].x, entity->DispPts[i].y, entity->DispPts[i].z};
      ModelToPage(p);
      run.push_back(p);
    }
    PdfSplineThrough(run);
    PdfStroke();
  } else {
    DrawDisplayPoints(entity);
  }
  PdfSetSolid();
  PdfRestoreState();
}

// Cubic spans through the points (page coordinates): each span leaves and
// reaches its points along the chord of their neighbours, a third of the
// span long, so that a smooth curve stays smooth between its display
// points. Where the run turns sharply the span keeps its own direction, so
// corners stay corners.
void PdfSplineThrough(const std::vector<Pt3D>& points) {
  const std::size_t n = points.size();
  if (n < 2) return;
  // A run is closed when its last point repeats its first. The neighbours then wrap around to
  // points[n - 2] and points[1], stepping over the repeated point, so the seam is as smooth as the
  // rest.
  const bool closed = n > 3 && std::hypot(points[0].x - points[n - 1].x, points[0].y - points[n - 1].y) < 1e-9;
  // Gives two unit directions for a point: first the one in which the curve arrives, second the
  // one in which it leaves. They are equal at a smooth point and differ at a corner.
  const auto tangent = [&](std::size_t i) {
    const Pt3D& p = points[i];
    const Pt3D* before = i > 0 ? &points[i - 1] : closed ? &points[n - 2] : nullptr;
    const Pt3D* after = i + 1 < n ? &points[i + 1] : closed ? &points[1] : nullptr;
    const auto unit = [](double x, double y) {
      const double l = std::hypot(x, y);
      return l > 0 ? Pt3D{x / l, y / l, 0} : Pt3D{0, 0, 0};
    };
    // A missing neighbour at an open end counts as zero; the point then uses the direction of its
    // one existing side.
    const Pt3D in = before ? unit(p.x - before->x, p.y - before->y) : Pt3D{0, 0, 0};
    const Pt3D out = after ? unit(after->x - p.x, after->y - p.y) : Pt3D{0, 0, 0};
    // Past 40 degrees of turn the point is a corner: no common tangent.
    if (!before || !after || in.x * out.x + in.y * out.y < std::cos(40 * M_PI / 180)) return std::pair{in, out};
    // Halves the turn: arriving at 0 degrees and leaving at 30 gives a common direction of 15
    // degrees. The sum cannot vanish, since larger turns have returned above.
    const Pt3D both = unit(in.x + out.x, in.y + out.y);
    return std::pair{both, both};
  };
  PdfMoveTo(points[0].x, points[0].y);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Pt3D& a = points[i];
    const Pt3D& b = points[i + 1];
    // Control points lie a third of the span from its ends. On a straight span from (0, 0) to (3,
    // 0) they are (1, 0) and (2, 0), which draws the plain line.
    const double third = std::hypot(b.x - a.x, b.y - a.y) / 3;
    Pt3D leave = tangent(i).second, reach = tangent(i + 1).first;
    const Pt3D chord{b.x - a.x, b.y - a.y, 0};
    // A direction is zero here when a and b coincide. The chord is then zero too, and the tiny
    // addend keeps 0 / 0 from putting NaN into the page; the span collapses onto its point.
    if (leave.x == 0 && leave.y == 0) leave = Pt3D{chord.x / (3 * third + 1e-300), chord.y / (3 * third + 1e-300), 0};
    if (reach.x == 0 && reach.y == 0) reach = Pt3D{chord.x / (3 * third + 1e-300), chord.y / (3 * third + 1e-300), 0};
    PdfCurveTo(a.x + leave.x * third, a.y + leave.y * third, b.x - reach.x * third, b.y - reach.y * third, b.x, b.y);
  }
}

// The display points as the entity keeps them: one run, or pairs.
void ZolPdfDocument::DrawDisplayPoints(EntData* entity) {
  // Display points are built on demand. No pen is set here: the caller has to apply colour and
  // width first.
  if (!entity->DispPts || entity->NumDispPts <= 0) entity->BuildDisplayPoints(1, 0, 0);
  const int count = entity->DispPts ? entity->NumDispPts : 0;
  if (count < 2) return;
  // Works on a copy, because ModelToPage overwrites its argument and the entity's own points must
  // stay in model coordinates.
  const auto page = [&](int i) {
    Pt3D p{entity->DispPts[i].x, entity->DispPts[i].y, entity->DispPts[i].z};
    ModelToPage(p);
    return p;
  };
  if (entity->DispPtsKind == kDispSegments) {
    for (int i = 0; i + 1 < count; i += 2) {
      const Pt3D a = page(i), b = page(i + 1);
      PdfMoveTo(a.x, a.y);
      PdfLineTo(b.x, b.y);
    }
  } else {
    const Pt3D a = page(0);
    PdfMoveTo(a.x, a.y);
    for (int i = 1; i < count; ++i) {
      const Pt3D b = page(i);
      PdfLineTo(b.x, b.y);
    }
  }
  PdfStroke();
}

void ZolPdfDocument::DrawText(EntData* entity) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text) return;
  ApplyPen(entity);
  // The face name is cut to the length of a font name before the lookup.
  const std::string face = FontTable::NameOfId(text->GetFontIndex()).substr(0, TextClass::kFontNameSize);
  const int code = PdfFontCodeFor(face, text->GetStyleBits() & 3);
  // The same encoding goes to PdfSetEncoding and to PdfEncodeText; if they differed, the bytes of
  // the text would stand for other letters.
  const int encoding = GetUserLanguageCode() == "ru" ? kPdfEncodingCyrillic : kPdfEncodingWestern;
  PdfSetEncoding(encoding);
  const double h = std::fabs(text->GetSize(true));
  // The font size is found by mapping a vertical stretch as high as the text and taking its height
  // on the page: text height 5 in a view that doubles lengths gives 10.
  Pt3D low{0, 0, 0}, high{0, h, 0};
  ModelToPage(low);
  ModelToPage(high);
  const double size = std::fabs(high.y - low.y);
  PdfSelectFont(code, size);
  const Pt3D origin = DefPoint(entity, 0);
  Pt3D at = origin;
  ModelToPage(at);
  // The baseline's direction on the page: the text's own axes and angle, seen
  // through the view (a text of a turned drawing view turns with it).
  Pt3D corners[5];
  text->Layout(0, origin, corners);
  // Corners 0 and 3 are taken as the two ends of the baseline.
  Pt3D start = corners[0], end = corners[3];
  ModelToPage(start);
  ModelToPage(end);
  const double dx = end.x - start.x, dy = end.y - start.y, length = std::hypot(dx, dy);
  // A baseline running to the right and level within a billionth of its length needs no turn, so
  // ordinary text is written at its page position. A zero or non-finite length has no usable
  // direction and is treated the same way.
  if (length > 0 && std::isfinite(length) && (dx < 0 || std::fabs(dy) > 1e-9 * length)) {
    // The origin moves to the text first and the axes turn after that, so the text turns about its
    // own start. From then on its position is (0, 0). dx / length and dy / length are the cosine
    // and sine of the angle.
    PdfTranslate(at.x, at.y);
    PdfRotate(dx / length, dy / length);
    at = Pt3D{0, 0, 0};
  }
  // Each line of a text with breaks a height below the one before, as the
  // text's box stands.
  double down = 0;
  // Lines step down along the current axes, so in turned text they stay square to the baseline.
  for (const std::string& line : SplitTextLines(text->FullText(), true)) {
    PdfShowText(PdfEncodeText(line, encoding), at.x, at.y - down);
    down += size;
  }
  PdfRestoreState();
}

void ZolPdfDocument::DrawPolygon(EntData* entity) {
  auto* polygon = dynamic_cast<PolyClass*>(entity);
  const std::uint8_t subtype = entity->Header.SubType;
  if (!polygon || subtype < 1 || subtype > 13) return;
  ApplyPen(entity);
  const bool filled = polygon->FillPattern() != 0;
  if (filled) {
    // The fill colour does not go through OnPaper: a white fill stays white on the page, while a
    // white outline turns black.
    const RGBColor fill = polygon->FillColor();
    PdfSetFillColor(Channel(fill.r), Channel(fill.g), Channel(fill.b));
  }
  std::vector<Pt3D> points;
  // Subtypes 1 to 5 are drawn through their defining points, 6 to 13 through their display points.
  if (subtype <= 5) {
    for (int i = 0; i < entity->GetNumDefPoints(); ++i) points.push_back(DefPoint(entity, i));
  } else {
    if (!entity->DispPts || entity->NumDispPts <= 0) entity->BuildDisplayPoints(1, 0, 0);
    for (int i = 0; entity->DispPts && i < entity->NumDispPts; ++i)
      points.push_back(Pt3D{entity->DispPts[i].x, entity->DispPts[i].y, entity->DispPts[i].z});
    // The path goes on to the second point once more: points 0 to 4 are drawn as 0, 1, 2, 3, 4, 1.
    // Where point 4 repeats point 0, this overlaps the seam with the first segment.
    if (points.size() > 1) points.push_back(points[1]);
  }
  if (!points.empty()) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      ModelToPage(points[i]);
      if (i == 0) PdfMoveTo(points[i].x, points[i].y);
      else PdfLineTo(points[i].x, points[i].y);
    }
    if (filled) PdfFillStroke();
    else PdfStroke();
  }
  PdfRestoreState();
}

void ZolPdfDocument::DrawHatch(EntData* entity) {
  auto* hatch = dynamic_cast<HatchClass*>(entity);
  if (!hatch) return;
  // Declared before ToLines fills it, so the temporary lines are freed on the early return as
  // well.
  OwnedEntities lines;
  if (hatch->ToLines(&lines.list) <= 0) return;
  ApplyPen(entity);
  for (EntData* line : lines.list) {
    for (int i = 0; i + 1 < line->GetNumDefPoints(); i += 2) {
      Pt3D a = DefPoint(line, i), b = DefPoint(line, i + 1);
      ModelToPage(a);
      ModelToPage(b);
      PdfMoveTo(a.x, a.y);
      PdfLineTo(b.x, b.y);
      PdfStroke();
    }
  }
  PdfRestoreState();
}

void ZolPdfDocument::DrawGroup(EntData* entity) {
  zolList members;
  // A group sets no pen of its own; each member goes through DrawEntity and applies its own.
  GroupClass::ForEachMember(entity, &members);
  for (int i = 0; i < members.Count(); ++i) DrawEntity(static_cast<EntData*>(members.Get(i)));
}

// An instance's definition members placed through its transform, on its
// layer, as the display draws them: those of the instances among them too,
// at any depth, in one walk. An instance met inside a member (a group's)
// places its definition into the walk under way.
void ZolPdfDocument::DrawSymbol(EntData* entity) {
  auto* instance = dynamic_cast<SymbolClass*>(entity);
  SymbolClass* definition = nullptr;
  if (!instance || !instance->IsInstance() || !instance->GetDefinition(&definition) || !definition) return;
  // Reached when DrawEntity below meets an instance inside a member. Nothing is drawn here: the
  // definition is handed to the running walk, whose loop comes to it later, so there is a single
  // walk however deep the nesting.
  if (symbolWalk_) {
    symbolWalk_->Place(*definition, instance->Data.Xform, entity->Header.LayerId);
    return;
  }
  SymbolTreeWalk walk(*instance);
  // symbolWalk_ points at a local object, so it must be cleared on each way out. leave is declared
  // after walk and is therefore destroyed first, while walk still exists.
  struct Leave {
    SymbolTreeWalk*& walk;
    ~Leave() { walk = nullptr; }
  } leave{symbolWalk_};
  symbolWalk_ = &walk;
  SymbolTreeWalk::Step step;
  while (walk.Next(&step)) {
    // An instance is opened and not drawn; its members turn up in later steps with their placement
    // already combined.
    if (const SymbolClass* nested = SymbolTreeWalk::InstanceAt(step)) {
      walk.Enter(*nested, step);
      continue;
    }
    // Drawn from a placed copy: changing the layer below touches the copy and leaves the
    // definition's member as it was.
    const PlacedCopy copy(*step.member, *step.toModel);
    if (!copy.get()) continue;
    copy.get()->Header.LayerId = step.layer;
    DrawEntity(copy.get());
  }
}

void ZolPdfDocument::DrawDimension(EntData* entity) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension) return;
  OwnedEntities items;
  // These are copies made for this drawing; items deletes them when the method ends.
  dimension->CopyItems(items.list);
  DrawEntityList(items.list);
}

void ZolPdfDocument::DrawPicture(EntData* entity, int object, double grow) {
  // Object numbers up to 0 stand for no image. Points 2 and 3 are used as opposite corners, so at
  // least four are needed.
  if (object <= 0 || entity->GetNumDefPoints() < 4) return;
  Pt3D low = DefPoint(entity, 2), high = DefPoint(entity, 3);
  ModelToPage(low);
  ModelToPage(high);
  const double width = high.x - low.x + grow, height = std::fabs(high.y - low.y) + grow;
  // Must precede the casts, because converting NaN or infinity to int is undefined. The casts cut
  // off fractions: 12.9 becomes 12.
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  PdfPlaceImage(object, static_cast<int>(width), static_cast<int>(height), static_cast<int>(low.x),
                static_cast<int>(low.y));
}

namespace {

constexpr std::uint8_t kModeShaded = 3, kModeShadedAlt = 5;
constexpr std::uint8_t kModeShadedLines = 4, kModeShadedLinesAlt = 6;
constexpr std::uint8_t kModeHidden = 7, kModeHiddenDimmed = 8;

bool ShadedMode(std::uint8_t mode) {
  return mode == kModeShaded || mode == kModeShadedAlt || mode == kModeShadedLines || mode == kModeShadedLinesAlt;
}

Pt3D Minus(const Pt3D& a, const Pt3D& b) { return Pt3D{a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Pt3D& a, const Pt3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The hidden-line curves of one body for the current view, owned here.
struct HiddenLines {
  // Computes the curves and takes ownership of them. Without a current view the list stays empty,
  // and DrawBody then falls back on the display curves.
  HiddenLines(EntData* entity, short mode) {
    if (!gCurView) return;
    zolList bodies;
    bodies.Add(entity);
    // The selection mark is cleared for the computation and put back right after it, so the export
    // leaves the user's selection unchanged.
    const std::uint8_t selected = entity->Header.Selected;
    entity->Header.Selected = 0;
    AcisHiddenLineView(gCurView, mode, 0.1, 0, &bodies, &created, 0);
    entity->Header.Selected = selected;
    for (int i = 0; i < created.Count(); ++i) lines.list.push_back(static_cast<EntData*>(created.Get(i)));
  }
  zolList created;
  OwnedEntities lines;
};

}  // namespace

// Facets lit from the eye, the farthest first so that nearer ones cover
// them; each facet is its corners and a normal (zero: facing the eye).
struct PdfFacet {
  // Corners start in model coordinates and are overwritten with page coordinates by TraceFacet.
  // The normal need not have unit length.
  std::vector<Pt3D> corners;
  Pt3D normal{0, 0, 0};
};

namespace {

// The faces of a mesh with at least three corners, each with its normal.
std::vector<PdfFacet> MeshFacets(const MeshClass& mesh) {
  std::vector<PdfFacet> facets;
  const MeshData& data = mesh.Data;
  for (int i = 0; i < data.NumFaces; ++i) {
    const MeshFace& face = data.Faces[static_cast<std::size_t>(i)];
    PdfFacet facet;
    // A negative index ends the corner list: {0, 1, 2, -1} is a triangle.
    for (int k = 0; k < 4 && face.vertex[k] >= 0; ++k) {
      // One index past the vertices discards the whole face; clearing the corners makes the size
      // test below reject it.
      if (face.vertex[k] >= data.NumVertices) {
        facet.corners.clear();
        break;
      }
      const DPt3D& v = data.Vertices[static_cast<std::size_t>(face.vertex[k])];
      facet.corners.push_back(Pt3D{v.x, v.y, v.z});
    }
    if (facet.corners.size() >= 3) {
      // The normal is the cross product of two edges from the first corner: (1, 0, 0) and (0, 1,
      // 0) give (0, 0, 1). It is left unscaled, as FillFacets divides by its length.
      const Pt3D u = Minus(facet.corners[1], facet.corners[0]), w = Minus(facet.corners[2], facet.corners[0]);
      facet.normal = Pt3D{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
      facets.push_back(std::move(facet));
    }
  }
  return facets;
}

}  // namespace

// The facet's closed outline on the page, as the current path.
void ZolPdfDocument::TraceFacet(PdfFacet& facet) const {
  // Maps the corners in place, so a facet can be traced once, and after its depth has been
  // measured. The closing line below reads corner 0, so the facet must not be empty.
  for (std::size_t k = 0; k < facet.corners.size(); ++k) {
    ModelToPage(facet.corners[k]);
    if (k == 0) PdfMoveTo(facet.corners[0].x, facet.corners[0].y);
    else PdfLineTo(facet.corners[k].x, facet.corners[k].y);
  }
  PdfLineTo(facet.corners[0].x, facet.corners[0].y);
}

void ZolPdfDocument::FillFacets(std::vector<PdfFacet>& facets, RGBColor base) {
  if (!gCurView) return;
  // Shading multiplies the base colour, and black would stay black at any light. Black and white
  // both become middle grey, so the shape can be seen.
  if (base == RGBColor{0, 0, 0} || base == RGBColor{255, 255, 255}) base = RGBColor{128, 128, 128};
  Pt3D toEye = Minus(gCurView->eye, gCurView->target);
  const double length = std::sqrt(Dot(toEye, toEye));
  if (length <= 0) return;
  toEye = Pt3D{toEye.x / length, toEye.y / length, toEye.z / length};
  // Depth is the mean position of the corners along the direction to the eye, and larger means
  // nearer: corners at 1, 2 and 3 give 2.
  const auto depth = [&toEye](const PdfFacet& f) {
    double sum = 0;
    for (const Pt3D& p : f.corners) sum += Dot(p, toEye);
    return f.corners.empty() ? 0 : sum / static_cast<double>(f.corners.size());
  };
  // The page has no depth test, so what is painted later covers what came before. The sort has to
  // finish before TraceFacet overwrites the corners it measures.
  std::stable_sort(facets.begin(), facets.end(),
                   [&depth](const PdfFacet& a, const PdfFacet& b) { return depth(a) < depth(b); });
  for (PdfFacet& facet : facets) {
    if (facet.corners.size() < 3) continue;
    const double nl = std::sqrt(Dot(facet.normal, facet.normal));
    // Light runs from 0.25 edge-on to 1 facing the eye; a facet tilted by 60 degrees gets 0.25 +
    // 0.75 * 0.5 = 0.625. The absolute value lights both sides alike, so the winding of a face
    // does not matter.
    const double light = 0.25 + 0.75 * (nl > 0 ? std::fabs(Dot(facet.normal, toEye)) / nl : 1);
    PdfSetColor(Channel(base.r) * light, Channel(base.g) * light, Channel(base.b) * light);
    PdfSaveState();
    TraceFacet(facet);
    PdfFillStroke();
    PdfRestoreState();
  }
}

void ZolPdfDocument::DrawShadedFacets(EntData* entity) {
  std::vector<PdfFacet> facets;
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    // A mesh already consists of faces; other entities are faceted first, at the current display
    // refinement.
    facets = MeshFacets(*mesh);
  } else {
    short triangulate = 1;
    const FacetSettings settings = CurrentDisplayRefinement(&triangulate);
    FaceFacetList store;
    int nodes = 0;
    if (FacetAcisEntityInto(entity, &settings, 0, 1, &store, &nodes) <= 0) return;
    for (const FaceFacetList::Face& face : store.faces)
      for (const std::array<int, 4>& f : face.facets) {
        PdfFacet facet;
        for (int k = 0; k < 4; ++k) {
          const int index = f[static_cast<std::size_t>(k)];
          // Kernel facets follow the rules of MeshFacets: a negative index ends the corners, one
          // past the end drops the facet.
          if (index < 0) break;
          if (index >= static_cast<int>(face.vertices.size())) {
            facet.corners.clear();
            break;
          }
          facet.corners.push_back(face.vertices[static_cast<std::size_t>(index)]);
          // Corner normals are summed and not averaged, since only their direction counts. Corners
          // without one add nothing, and a facet with none at all gets full light.
          if (index < static_cast<int>(face.normals.size())) {
            const DPt3D& n = face.normals[static_cast<std::size_t>(index)];
            facet.normal = Pt3D{facet.normal.x + n.x, facet.normal.y + n.y, facet.normal.z + n.z};
          }
        }
        if (facet.corners.size() >= 3) facets.push_back(std::move(facet));
      }
  }
  FillFacets(facets, entity->GetColor());
}

// A mesh's wireframe: the outline of each face (a mesh keeps no display
// curves of its own).
void ZolPdfDocument::DrawMeshEdges(const MeshClass& mesh) {
  for (PdfFacet& facet : MeshFacets(mesh)) {
    // No pen is set here; DrawBody has applied it.
    TraceFacet(facet);
    PdfStroke();
  }
}

// Solids and kernel surfaces as the display mode shows them: hidden-line
// curves, shaded facets (with the visible edges on top), or the wireframe
// of their display curves in their colour. Meshes show their faces shaded
// in the shaded modes and their wireframe otherwise.
void ZolPdfDocument::DrawBody(EntData* entity) {
  const bool solid = entity->Header.Kind == EntKind::kSolid;
  const bool mesh = entity->Header.Kind == EntKind::kMesh;
  std::uint8_t mode = CurrentDisplayMode();
  // Meshes get just two modes: 7 (hidden lines) becomes 1, the wireframe, and 6 (shaded with
  // lines) becomes 3. The hidden-line step below is therefore never run on a mesh.
  if (mesh && !ShadedMode(mode)) mode = 1;
  if (mesh && mode != 1) mode = kModeShaded;
  // Opens a saved state for everything but solids and is matched by the restore at the end of the
  // method. A return added in between would leave the two unbalanced.
  if (!solid) ApplyPen(entity);
  // Facets go down first, so that the edges drawn below lie on top of them.
  if (ShadedMode(mode)) DrawShadedFacets(entity);
  bool outlined = false;
  if (mode == kModeHidden || mode == kModeHiddenDimmed || mode == kModeShadedLines || mode == kModeShadedLinesAlt) {
    const HiddenLines hidden(entity, mode == kModeHiddenDimmed ? kHiddenLineDimmed : kHiddenLineVisible);
    for (EntData* line : hidden.lines.list) {
      // The curves of a solid take its colour; those of other bodies keep the one they were
      // created with.
      if (solid) line->SetColor(entity->GetColor());
      DrawEntity(line);
    }
    outlined = !hidden.lines.list.empty();
  }
  // Without hidden-line curves the display curves stand in for them.
  if (!outlined && (!ShadedMode(mode) || mode == kModeShadedLines || mode == kModeShadedLinesAlt)) {
    // A solid has had no pen applied so far, and FillFacets may have left the shade of its last
    // facet as the current colour, so colour and width are set here.
    if (solid) {
      const RGBColor c = OnPaper(entity->GetColor());
      PdfSetColor(Channel(c.r), Channel(c.g), Channel(c.b));
      PdfSetLineWidth(PdfPenLineWidth(entity->Header.Pen.GetWeight()));
    }
    PdfSaveState();
    if (auto* meshEntity = mesh ? dynamic_cast<MeshClass*>(entity) : nullptr) DrawMeshEdges(*meshEntity);
    else DrawDisplayPoints(entity);
    PdfRestoreState();
  }
  if (!solid) PdfRestoreState();
}
