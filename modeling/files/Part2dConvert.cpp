/*
 * Turns the layers, linetypes, blocks and entities of a DXF database into the program's own
 * entities, gathered on an import list. ConvertEntity picks a converter by record name; most
 * converters build geometry in file units and hand it to FinishEntity, which applies colour,
 * layer, extrusion and unit scale and adds it to the block being filled. Part2dReadState carries
 * what outlives one record: the current block, the last layer, the counts and a mesh that
 * successive faces extend. Blocks must be imported before the entities that insert them, and
 * PurgeEmptySymbols makes sense only after the blocks are filled.
 */
#include "files/Part2dConvert.h"

#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/ProgressReport.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/MeshClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/LinePattern.h"
#include "drafting/TextClass.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfReader.h"
#include "files/Part2dColors.h"
#include "files/Part2dTexts.h"
#include "files/dxf/OdDbDatabase.h"
#include "preferences/ColorPrefs.h"

namespace Part2d {

namespace {

constexpr std::size_t kSymbolNameChars = 79;
// Degrees in one radian; insert rotations are divided by it before a symbol is placed.
constexpr double kDegrees = 57.29577951308232;
constexpr std::size_t kTextChars = 254;
// Beyond this an insert's chain of blocks is taken as a loop.
constexpr int kMaxNesting = 64;

Pt3D P(const OdGePoint3d& p) { return {p.x, p.y, p.z}; }

// Texts keep at most 254 bytes, cut where a character ends.
void CutText(std::string& text) {
  if (text.size() <= kTextChars) return;
  // text[end] is the first byte to be dropped. If it continues a UTF-8 character, the cut moves
  // back to that character's first byte: a two-byte character at 253 and 254 is dropped whole and
  // 253 bytes remain.
  std::size_t end = kTextChars;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// The factor by which FinishEntity and ConvertFace multiply coordinates: 25.4 under code 4 comes
// in as 1, and 2 under code 2 as 24. Codes without a case keep their values.
double UnitFactor(std::int16_t code) {
  switch (code) {
    case 2: case 3: return 12.0;
    case 4: return 1.0 / 25.4;
    case 5: return 1.0 / 2.54;
    case 6: return 1.0 / 0.0254;
    default: return 1.0;
  }
}

// A record without group 62 reads as 256, which PenColor resolves through the layer.
int ColorCode(const OdDbEntity& record) { return static_cast<int>(record.integer(62, 256)); }

// For 256 the layer's own code is used, or 7 when the layer states none; a layer that is not in
// the database gives a default colour. A layer that is switched off has a negative code, and
// AciToRgb reads its magnitude, so -3 still gives the colour of 3.
RGBColor PenColor(const Part2dReadState& state, const OdDbEntity& record) {
  const RGBColor* background = gColorPrefs ? gColorPrefs->GetBackgroundColor() : nullptr;
  const RGBColor* foreground = gColorPrefs ? gColorPrefs->GetForegroundColor() : nullptr;
  int code = ColorCode(record);
  if (code == 256) {
    const OdDbLayerTableRecord* layer = state.database->findLayer(record.layer());
    if (!layer) return RGBColor{};
    code = static_cast<int>(layer->integer(62, 7));
  }
  return AciToRgb(code, background, foreground);
}

// Tests only whether the normal (210) or the thickness (39) is present, not its value;
// FinishEntity checks the values.
bool HasExtrusion(const OdDbEntity& record) { return record.find(210) || record.find(39); }

void Progress(const StepProgress& progress, std::size_t i, std::size_t n) {
  progress(static_cast<double>(i + 1) / static_cast<double>(n ? n : 1));
}

// A record whose values make no entity (a line of no length, say) is
// counted with those left out for their values.
void Finish(Part2dReadState& state, const OdDbEntity& record, EntData* entity, bool applyExtrusion = true) {
  if (entity)
    FinishEntity(state, record, entity, false, applyExtrusion);
  else
    ++state.statistics.counts[kOtherObjects];
}

// Serves plain texts and attributes alike; name is the attribute's tag and stays empty for plain
// text. The style bits found while the codes are filtered out are added to those the new text
// already has.
void ConvertText(Part2dReadState& state, const OdDbEntity& record, std::string text, const std::string& name) {
  if (text.empty()) return;
  const int style = FilterTextCodes(text);
  CutText(text);
  auto* entity = new (std::nothrow) TextClass(P(record.point(10)), text.c_str());
  if (!entity) return;
  entity->SetStyleBits(static_cast<std::uint8_t>(entity->GetStyleBits() | style));
  entity->SetSize(record.real(40, 0.2), true);
  entity->SetAngle(static_cast<float>(record.real(50)));
  entity->SetFontId(32000);
  entity->Header.SubType = 2;
  if (!name.empty()) EntApi::SetName(entity, name.c_str());
  Finish(state, record, entity);
  // Comes after Finish, which still changes the text's scale, orientation and layer.
  entity->Regenerate();
}

void ConvertMText(Part2dReadState& state, const OdDbEntity& record) {
  std::string text;
  // A long text is split over several groups 3 with the rest in group 1, so the pieces are joined
  // in the order in which they are stored.
  for (const DxfPair& pair : record.values())
    if (pair.code == 3 || pair.code == 1) text += pair.value;
  StripLeadingMTextCode(text);
  const int style = FilterTextCodes(text);
  if (text.empty()) return;
  CutText(text);
  const double height = record.real(40, 0.2);
  Pt3D at = P(record.point(10));
  // Moves the text down by one text height from the record's point: y = 10 with a height of 0.2
  // gives 9.8.
  at.y -= height;
  auto* entity = new (std::nothrow) TextClass(at, text.c_str());
  if (!entity) return;
  entity->SetStyleBits(static_cast<std::uint8_t>(entity->GetStyleBits() | style));
  entity->SetSize(height, true);
  entity->SetFontId(32000);
  entity->Header.SubType = 2;
  // ConvertEntity counted the record before calling; taking it back here leaves in the count only
  // the multiline texts that did not become an entity.
  --state.statistics.counts[kMultilineTexts];
  Finish(state, record, entity);
  entity->Regenerate();
}

// A segment of a polyline, straight or bulged, from a to b.
EntData* Segment(const Pt3D& a, const Pt3D& b, double bulge) {
  EntData* entity = nullptr;
  // The bulge is the tangent of a quarter of the arc's angle, positive when the arc runs
  // counterclockwise from a to b. Values this close to zero are drawn straight.
  if (std::fabs(bulge) > 1e-10) {
    const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    if (chord > 1e-12) {
      // w moves the centre off the middle of the chord. From (0, 0) to (2, 0) a bulge of 1 gives w
      // = 0, centre (1, 0) and radius 1, a half circle; a bulge of 0.4142 gives w = 1 and centre
      // (1, 1), a quarter circle.
      const double w = (1.0 / bulge - bulge) / 2.0;
      const Pt3D centre((a.x + b.x - dy * w) / 2.0, (a.y + b.y + dx * w) / 2.0, a.z);
      const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
      double start = std::atan2(a.y - centre.y, a.x - centre.x), end = std::atan2(b.y - centre.y, b.x - centre.x);
      // The arc is made counterclockwise from start to end, so a clockwise segment has its ends
      // exchanged.
      if (bulge < 0) std::swap(start, end);
      if (EntApi::NewArc(&centre, radius, start, end, &entity) == EntApi::kDone && entity) return entity;
    }
  }
  // Also the way out for a bulged segment whose chord is too short or whose arc could not be made.
  EntApi::NewLineTwoPoints(&a, &b, &entity);
  return entity;
}

struct Vertex {
  Pt3D at;
  // Belongs to the segment that leaves this vertex; the last vertex's bulge counts only when the
  // polyline is closed.
  double bulge = 0.0;
  long long flags = 0;
};

// With a group, the segments become its children and the group alone enters the current block;
// without one, each segment enters the block by itself.
void EmitSegments(Part2dReadState& state, const OdDbEntity& record, const std::vector<Vertex>& vertices, bool closed,
                  float weight, EntData* group) {
  const std::size_t n = vertices.size();
  // For an empty list n - 1 wraps round to a huge number; the test n >= 2 in the loop keeps it
  // from being used.
  const std::size_t segments = closed ? n : n - 1;
  RGBColor last{};
  for (std::size_t i = 0; i < segments && n >= 2; ++i) {
    const Vertex& a = vertices[i];
    // The remainder leads back to the start: with 4 vertices and closed set, segment 3 joins
    // vertex 3 to vertex 0.
    const Vertex& b = vertices[(i + 1) % n];
    EntData* entity = Segment(a.at, b.at, a.bulge);
    if (!entity) continue;
    EntApi::SetPenWeightF(entity, weight);
    FinishEntity(state, record, entity, group != nullptr, true);
    if (group) {
      // Read back after FinishEntity has set it, so the group ends up with the colour of its last
      // segment.
      EntApi::GetColor(entity, &last);
      EntApi::LinkToParent(entity, group);
    }
  }
  if (!group) return;
  if (state.options.CreateLayers) {
    // FinishEntity has just stored the name of the segments' layer here; the record's own name
    // serves when no layer was found so far.
    const std::string layer = !state.lastLayer.empty() ? state.lastLayer : record.layer();
    EntApi::SetLayerByName(group, layer.c_str(), 1);
  }
  EntApi::SetColor(group, last);
  group->Regenerate();
  if (state.currentBlock) {
    EntApi::AddToSymbol(state.currentBlock, group);
    state.filledBlocks.insert(state.currentBlock);
  }
  EntApi::AddToList(state.importList, group);
}

void ConvertLwPolyline(Part2dReadState& state, const OdDbEntity& record) {
  std::vector<Vertex> vertices;
  const double elevation = record.real(38);
  // The pairs are order-dependent: each group 10 opens a vertex, and the 20 and 42 that follow
  // belong to it. Pairs before the first vertex are passed over.
  for (const DxfPair& pair : record.values()) {
    double value = 0.0;
    std::from_chars(pair.value.data(), pair.value.data() + pair.value.size(), value);
    // A value that does not parse stays 0, but from_chars accepts "inf" and "nan", which would
    // spoil the geometry.
    if (!std::isfinite(value)) value = 0.0;
    if (pair.code == 10) vertices.push_back({Pt3D(value, 0.0, elevation)});
    else if (vertices.empty()) continue;
    else if (pair.code == 20) vertices.back().at.y = value;
    else if (pair.code == 42) vertices.back().bulge = value;
  }
  const long long flags = record.integer(70);
  const bool closed = (flags & 1) || (flags & 512);
  const float weight = record.find(43) ? static_cast<float>(record.real(43)) : 1.0f;
  if (vertices.size() == 1) {
    // A polyline of one vertex draws its one point.
    EntData* point = nullptr;
    if (EntApi::NewPoint(&vertices[0].at, &point) == EntApi::kDone && point) FinishEntity(state, record, point, false, true);
    return;
  }
  EntData* group = nullptr;
  // Only two or more segments need a group. If none can be made, the pointer stays null and the
  // segments go in one by one.
  if (vertices.size() > 2) EntApi::NewGroup(nullptr, &group);
  EmitSegments(state, record, vertices, closed && vertices.size() > 2, weight, group);
}

// The flags decide the form and are tested in this order: 64 a mesh of indexed faces, 16 a grid, 4
// or 8 a fitted or 3D polyline; what remains is drawn as flat segments with bulges.
void ConvertPolyline(Part2dReadState& state, const OdDbEntity& record) {
  const long long flags = record.integer(70);
  std::vector<Vertex> vertices;
  std::vector<const OdDbEntity*> faces;
  long long lastFlags = 0;
  for (const auto& sub : record.subEntities()) {
    if (!DxfNamesEqual(sub->dxfName(), "VERTEX")) continue;
    const long long vflags = sub->integer(70);
    // Exactly 128 marks a face of an indexed mesh. The positions of such a mesh carry 64 as well
    // (192) and go on to the vertex list.
    if (vflags == 128) {
      faces.push_back(sub.get());
      continue;
    }
    // Noted before the next test, so the flags of the last vertex count even when that vertex is
    // dropped. They later help to choose between curve and straight line.
    lastFlags = vflags;
    // Vertices with bit 1 or 2 are dropped for fitted and 3D polylines and for meshes, but kept
    // for flat ones, where their bulges shape the drawn arcs.
    if (vflags & 3 && (flags & (4 | 8 | 16 | 64))) continue;
    vertices.push_back({P(sub->point(10)), sub->real(42), vflags});
  }
  const double start = record.real(40), end = record.real(41);
  // A uniform width other than zero is passed on as a negative weight: 0.5 at both ends gives
  // -0.5. Differing or zero widths give 1.
  const float width = start != 0.0 && start == end ? static_cast<float>(-start) : 1.0f;
  auto points = [&] {
    std::vector<Pt3D> out;
    for (const Vertex& v : vertices) out.push_back(v.at);
    return out;
  };
  if (flags & 64) {
    EntData* mesh = nullptr;
    for (const OdDbEntity* face : faces) {
      Pt3D corners[4];
      int count = 0;
      bool bad = false;
      for (int code = 71; code <= 74; ++code) {
        // Indices count from 1, and a negative one merely marks its edge as invisible, so the
        // magnitude is used. A zero ends the face early; an index beyond the vertices drops the
        // whole face.
        const long long index = std::llabs(face->integer(code, 0));
        if (index == 0) break;
        if (index > static_cast<long long>(vertices.size())) bad = true;
        else corners[count++] = vertices[static_cast<std::size_t>(index - 1)].at;
      }
      if (bad || count == 0) continue;
      // Faces need four corners. Three corners a, b, c become a, b, c, a; two become a, b, b, a; a
      // single one is repeated.
      for (int c = count; c < 4; ++c) corners[c] = count == 2 && c == 2 ? corners[1] : corners[0];
      // The first usable face creates the mesh and the later ones extend it, so the record becomes
      // one entity.
      if (mesh) static_cast<MeshClass*>(mesh)->AddFacePts(corners[0], corners[1], corners[2], corners[3]);
      else EntApi::NewFace(&corners[0], &corners[1], &corners[2], &corners[3], &mesh);
    }
    if (mesh) {
      Finish(state, record, mesh);
      mesh->Regenerate();
    }
    return;
  }
  if (flags & 16) {
    const int m = static_cast<int>(record.integer(71)), n = static_cast<int>(record.integer(72));
    std::vector<Pt3D> grid = points();
    EntData* mesh = nullptr;
    // The product is formed in 64 bits, so that large counts cannot overflow and pass the test.
    // With too few points the mesh stays null, and Finish counts the record as left out.
    if (m > 0 && n > 0 && static_cast<long long>(m) * n <= static_cast<long long>(grid.size()))
      EntApi::NewMeshGrid(grid.data(), m * n, m, n, (flags & 1) ? 1 : 0, (flags & 32) ? 1 : 0, &mesh);
    Finish(state, record, mesh);
    return;
  }
  if (flags & (4 | 8)) {
    std::vector<Pt3D> pts = points();
    // Closing is done by repeating the first point; if the record already ends there, the filter
    // below removes the repetition.
    if ((flags & 1) && !pts.empty()) pts.push_back(pts.front());
    std::vector<Pt3D> kept;
    // Drops a point that lies within 1e-6 of the last kept one on all three axes, so no step of
    // the line has zero length.
    for (const Pt3D& p : pts)
      if (kept.empty() || std::fabs(p.x - kept.back().x) > 1e-6 || std::fabs(p.y - kept.back().y) > 1e-6 ||
          std::fabs(p.z - kept.back().z) > 1e-6)
        kept.push_back(p);
    if (kept.size() < 2) return;
    EntData* entity = nullptr;
    const int count = static_cast<int>(kept.size());
    // A curve needs three points or more, the fit bit and flags on the last vertex; otherwise the
    // points are joined by straight lines.
    if ((flags & 4) && lastFlags != 0 && kept.size() > 2) EntApi::NewBSplineFromPoints(1, kept.data(), count, &entity);
    else EntApi::NewLine(kept.data(), count, &entity);
    if (!entity) return;
    EntApi::SetPenWeightF(entity, width);
    Finish(state, record, entity);
    return;
  }
  // No group here: each segment of an old-style polyline becomes an entity of its own.
  EmitSegments(state, record, vertices, (flags & 1) != 0 && vertices.size() > 2, width, nullptr);
}

void ConvertFace(Part2dReadState& state, const OdDbEntity& record) {
  const Pt3D c[4] = {P(record.point(10)), P(record.point(11)), P(record.point(12)), P(record.point(13))};
  // A fourth corner closer than 1e-4 to the first is replaced by the first, so that the two
  // coincide exactly.
  const Pt3D& last = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y, c[3].z - c[0].z) >= 1e-4 ? c[3] : c[0];
  // Successive faces of the same layer and colour are gathered into one mesh. The layer is
  // compared with lastLayer, which FinishEntity sets only when layers are being created.
  if (state.pendingMesh && state.previousKind == "3DFACE") {
    const OdDbLayerTableRecord* layer = state.database->findLayer(record.layer());
    RGBColor meshColor{};
    EntApi::GetColor(state.pendingMesh, &meshColor);
    if (layer && layer->getName() == state.lastLayer && PenColor(state, record) == meshColor) {
      // The mesh was scaled by FinishEntity along with its first face. Corners added later do not
      // pass through there and must be scaled here, or they would not fit the rest.
      const double f = UnitFactor(state.unitCode);
      auto s = [f](const Pt3D& p) { return Pt3D(p.x * f, p.y * f, p.z * f); };
      static_cast<MeshClass*>(state.pendingMesh)->AddFacePts(s(c[0]), s(c[1]), s(c[2]), s(last));
      return;
    }
  }
  FlushPendingMesh(state);
  EntData* mesh = nullptr;
  if (EntApi::NewFace(&c[0], &c[1], &c[2], &last, &mesh) != EntApi::kDone || !mesh) return;
  Finish(state, record, mesh);
  // Stays open for the next face; it is regenerated once, by FlushPendingMesh, when the run of
  // faces ends.
  state.pendingMesh = mesh;
}

void ConvertSolid(Part2dReadState& state, const OdDbEntity& record, bool filled) {
  // The record stores its corners crosswise, so 13 comes before 12 to give an outline that does
  // not cross itself.
  const Pt3D corners[4] = {P(record.point(10)), P(record.point(11)), P(record.point(13)), P(record.point(12))};
  EntData* polygon = nullptr;
  // A triangle repeats its third corner as the fourth; the two are adjacent here, and the repeated
  // one is cut off by the count.
  const int count = std::hypot(corners[2].x - corners[3].x, corners[2].y - corners[3].y) < 1e-9 ? 3 : 4;
  if (EntApi::NewPolygon(corners, count, &polygon) != EntApi::kDone || !polygon) return;
  Finish(state, record, polygon);
  (void)filled;
}

// Whether inserting the block would make a block hold itself, or nest
// deeper than the reader follows. Each block is looked into once, however
// often the blocks below it place it.
bool InsertsItself(const Part2dReadState& state, const OdDbBlockTableRecord* target) {
  // Outside a block there is nothing that could hold itself, so inserts in the drawing's spaces
  // pass at once.
  if (!state.currentRecord || !target) return false;
  std::unordered_set<const OdDbBlockTableRecord*> seen;
  std::vector<std::pair<const OdDbBlockTableRecord*, int>> open{{target, 0}};
  while (!open.empty()) {
    const auto [block, depth] = open.back();
    open.pop_back();
    // While A is being filled, an insert of B whose entities insert A again finds A on the second
    // step and is refused.
    if (block == state.currentRecord || depth > kMaxNesting) return true;
    if (!seen.insert(block).second) continue;
    for (const auto& entity : block->entities()) {
      if (!entity->isKindOf(OdDbBlockReference::desc())) continue;
      if (const auto* inner =
              state.database->findBlock(static_cast<const OdDbBlockReference&>(*entity).blockName()))
        open.emplace_back(inner, depth + 1);
    }
  }
  return false;
}

void ConvertInsert(Part2dReadState& state, const OdDbEntity& record) {
  // A name in other letter case is no reference the database could read.
  if (!record.isKindOf(OdDbBlockReference::desc())) {
    ++state.statistics.counts[kOtherObjects];
    return;
  }
  const auto& insert = static_cast<const OdDbBlockReference&>(record);
  const OdDbBlockTableRecord* block = state.database->findBlock(insert.blockName());
  // Such an insert is passed over without being counted.
  if (!block || block->isLayout() || InsertsItself(state, block)) return;
  // ImportBlocks may have shortened or numbered the name, so the symbol is placed under the name
  // it was really given.
  const auto found = state.blocks.find(block);
  const std::string name = found == state.blocks.end() ? block->getName() : found->second.name;
  const Pt3D at = P(insert.position());
  const Pt3D scale = P(insert.scaleFactors());
  EntData* instance = nullptr;
  if (EntApi::PlaceSymbol(name.c_str(), &at, &scale, insert.rotation() / kDegrees, &instance, state.importList) !=
          EntApi::kDone ||
      !instance)
    return;
  Finish(state, record, instance);
  // The attribute values hang below the insert as records of their own and become separate texts
  // beside the instance.
  for (const auto& sub : record.subEntities())
    if (DxfNamesEqual(sub->dxfName(), "ATTRIB")) ConvertEntity(state, *sub);
}

// Without group 210 the normal is the world's Z axis.
Pt3D Normal(const OdDbEntity& record) { return P(record.point(210, {0, 0, 1})); }

void ConvertLine(Part2dReadState& state, const OdDbEntity& record) {
  const Pt3D a = P(record.point(10)), b = P(record.point(11));
  EntData* line = nullptr;
  EntApi::NewLineTwoPoints(&a, &b, &line);
  Finish(state, record, line);
}

// Circles, arcs, ellipses and splines are made as the model import makes
// them: in world coordinates by the normal's arbitrary axes, splines exact
// from their knots and weights.
void ConvertCurve(Part2dReadState& state, const OdDbEntity& record, const OdDbEntity_Dumper& dumper) {
  DumperContext context;
  context.database = state.database.get();
  EntData* curve = dumper.convert(&record, nullptr, context);
  if (!curve) {
    ++state.statistics.counts[kOtherObjects];
    return;
  }
  EntApi::SetPenWeightF(curve, 1.0f);
  // The dumper has already applied the normal, and orienting the curve again would turn it twice.
  Finish(state, record, curve, false);
}

void ConvertConstructionLine(Part2dReadState& state, const OdDbEntity& record) {
  if (state.currentBlock) return;
  const Pt3D base = P(record.point(10)), d = P(record.point(11));
  // Group 11 holds a direction and not a point, so the second point is found by adding it to the
  // base.
  const Pt3D second(base.x + d.x, base.y + d.y, base.z + d.z);
  EntData* line = nullptr;
  if (EntApi::NewConstructionLine(&base, &second, &line) == EntApi::kDone && line)
    EntApi::AddToList(state.importList, line);
}

void Count(Part2dReadState& state, StatisticsRow row) { ++state.statistics.counts[row]; }

}  // namespace

// Numbers are appended until the name is free: with DOOR taken and the counter at 3 it tries
// DOOR3, then DOOR34. The name is not reserved here; ImportBlocks enters it in definedNames once
// the symbol exists.
std::string UniqueBlockName(Part2dReadState& state, std::string name) {
  if (name.size() > kSymbolNameChars) name.resize(kSymbolNameChars);
  while (state.definedNames.count(name)) {
    const std::string digits = std::to_string(state.blockNameCounter++);
    // Makes room first, since a name of full length would otherwise lose its new digits to the
    // limit.
    if (name.size() + digits.size() > kSymbolNameChars) name.resize(kSymbolNameChars - digits.size());
    name += digits;
  }
  return name;
}

// The common last step for new entities. The order matters: the entity is oriented and extruded in
// file units, then scaled, and only then added to the block and the import list. skipBlock is for
// segments whose group enters the block in their place.
void FinishEntity(Part2dReadState& state, const OdDbEntity& record, EntData* entity, bool skipBlock,
                  bool applyExtrusion) {
  EntApi::SetColor(entity, PenColor(state, record));
  if (const OdDbLinetypeTableRecord* linetype = state.database->findLinetype(record.linetype()))
    EntApi::SetLinePattern(entity, linetype->getName().c_str());
  entity->Header.Pen.Width = static_cast<float>(record.linetypeScale());
  if (state.options.CreateLayers) {
    if (const OdDbLayerTableRecord* layer = state.database->findLayer(record.layer())) {
      // Kept for the records that follow: ConvertFace compares it, and EmitSegments gives it to
      // the group.
      state.lastLayer = layer->getName();
      EntApi::SetLayerByName(entity, layer->getName().c_str(), 1);
    }
  }
  EntData* mesh = nullptr;
  if (HasExtrusion(record)) {
    const Pt3D normal = Normal(record);
    const bool isLine = DxfNamesEqual(record.dxfName(), "LINE");
    // Lines are stored in world coordinates, so their normal gives only the direction of the
    // thickness. Other entities are turned when the normal is tilted or points down; (0, 0, -1) is
    // caught by the test on z alone.
    if (applyExtrusion && !isLine && (std::fabs(normal.x) > 1e-6 || std::fabs(normal.y) > 1e-6 || normal.z < 0))
      EntApi::OrientToNormal(entity, &normal);
    const double thickness = record.real(39);
    if (thickness > 0.0 && (isLine || DxfNamesEqual(record.dxfName(), "ARC") ||
                            DxfNamesEqual(record.dxfName(), "CIRCLE"))) {
      const double length = std::hypot(normal.x, normal.y, normal.z);
      if (length > 1e-12) {
        // The normal need not have unit length: (0, 0, 2) with a thickness of 3 gives (0, 0, 3).
        const Pt3D along(normal.x / length * thickness, normal.y / length * thickness, normal.z / length * thickness);
        EntApi::NewExtrudedMesh(entity, &along, &mesh);
      }
    }
  }
  ScaleEntity(entity, UnitFactor(state.unitCode));
  // ImportBlocks passes the definition itself while it is the current block; the last test keeps a
  // block from being added to itself.
  if (!skipBlock && state.currentBlock && state.currentBlock != entity) {
    EntApi::AddToSymbol(state.currentBlock, entity);
    // PurgeEmptySymbols deletes the definitions that are missing from this set.
    state.filledBlocks.insert(state.currentBlock);
    if (mesh) EntApi::AddToSymbol(state.currentBlock, mesh);
  }
  EntApi::AddToList(state.importList, entity);
  if (mesh) EntApi::AddToList(state.importList, mesh);
}

// A block that held entities of which none came in goes as well, and is
// counted with them.
void PurgeEmptySymbols(Part2dReadState& state) {
  // Must run after the second pass of ImportBlocks; before it no block is marked as filled, and
  // all of them would be deleted.
  for (const auto& [block, entry] : state.blocks) {
    if (state.filledBlocks.count(entry.definition)) continue;
    entry.definition->Header.Deleted = 2;
    if (!block->entities().empty()) ++state.statistics.counts[kOtherObjects];
  }
}

void FlushPendingMesh(Part2dReadState& state) {
  if (state.pendingMesh) state.pendingMesh->Regenerate();
  state.pendingMesh = nullptr;
}

void ImportLayerTable(Part2dReadState& state, const StepProgress& progress) {
  const auto& layers = state.database->layers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    Progress(progress, i, layers.size());
    const OdDbLayerTableRecord& layer = *layers[i];
    if (layer.isErased()) continue;
    const int code = static_cast<int>(layer.integer(62, 7));
    std::uint8_t index = AciToPaletteIndex(code);
    // Palette entries 0 and 1 are not used for layers: code 7 maps to entry 1 and so ends up as
    // 255, as does a colour for which no entry was found.
    if (index <= 1) index = 255;
    const std::string& name = layer.getName();
    // A negative colour code marks a layer that is switched off, so only the sign is tested here.
    if (EntApi::AddLayer(name.c_str(), code >= 0 ? 1 : 0, layer.isLocked() ? 1 : 0, index) != EntApi::kDone)
      continue;
    // Freezing wins over DisplayAllLayers, while a layer that is merely off is shown again by that
    // option.
    if (layer.isFrozen())
      EntApi::ShowLayer(name.c_str(), 0);
    else if (state.options.DisplayAllLayers)
      EntApi::ShowLayer(name.c_str(), 1);
  }
}

void ImportLinetypeTable(Part2dReadState& state, const StepProgress& progress) {
  const auto& linetypes = state.database->linetypes();
  for (std::size_t i = 0; i < linetypes.size(); ++i) {
    Progress(progress, i, linetypes.size());
    const OdDbLinetypeTableRecord& record = *linetypes[i];
    const int n = record.numDashes();
    // A linetype without dashes is a continuous line and needs no pattern.
    if (record.isErased() || n < 1) continue;
    std::vector<double> dashes;
    for (int d = 0; d < n && d < LinePattern::kMaxDashes; ++d) dashes.push_back(record.dashLengthAt(d));
    // A pattern of this name that the program already has is kept, not replaced.
    if (LinePattern::FindExact(record.getName().c_str()) >= 0) continue;
    LinePattern::Add(record.getName(), record.comments(), static_cast<int>(dashes.size()), dashes.data());
  }
}

void ImportBlocks(Part2dReadState& state, const StepProgress& progress) {
  const auto& blocks = state.database->blocks();
  // Both passes step once per block, skipped ones included, so 5 blocks make 10 steps and the
  // progress ends at 1.
  const std::size_t steps = 2 * blocks.size();
  std::size_t step = 0;
  // The first pass only creates the empty definitions, so that an insert in the second pass also
  // finds a block that comes later in the file.
  for (const auto& block : blocks) {
    Progress(progress, step++, steps);
    if (block->isErased() || block->isLayout()) continue;
    const std::string name = UniqueBlockName(state, block->getName());
    EntData* definition = nullptr;
    const Pt3D base = P(block->origin());
    if (EntApi::NewSymbol(&base, name.c_str(), &definition) != EntApi::kDone || !definition) continue;
    state.definedNames.insert(name);
    state.blocks[block.get()] = {name, definition};
    state.currentBlock = definition;
    // An empty record takes the place of an entity, so the definition gets default settings but
    // the same unit scale as its contents.
    OdDbEntity header;
    FinishEntity(state, header, definition, false, true);
    state.currentBlock = nullptr;
  }
  for (const auto& block : blocks) {
    Progress(progress, step++, steps);
    const auto found = state.blocks.find(block.get());
    if (found == state.blocks.end()) continue;
    state.currentBlock = found->second.definition;
    // Lets InsertsItself recognise the block that is being filled.
    state.currentRecord = block.get();
    state.previousKind.clear();
    for (const auto& entity : block->entities()) ConvertEntity(state, *entity);
    // Closes the last mesh while its own block is current; otherwise faces at the start of the
    // next block could be added to it.
    FlushPendingMesh(state);
    state.currentBlock = nullptr;
    state.currentRecord = nullptr;
  }
}

void ImportEntities(Part2dReadState& state, const StepProgress& progress) {
  std::vector<const OdDbBlockTableRecord*> spaces;
  for (const auto& block : state.database->blocks())
    if (block->isLayout() && block.get() != state.database->modelSpace()) spaces.push_back(block.get());
  // The model space is converted last, after the other layouts.
  if (const OdDbBlockTableRecord* model = state.database->modelSpace()) spaces.push_back(model);
  std::size_t total = 0;
  for (const auto* space : spaces) total += space->entities().size();
  state.previousKind.clear();
  std::size_t count = 0;
  for (const auto* space : spaces)
    for (const auto& entity : space->entities()) {
      ReportProgress(kProgressBusyCursor, nullptr, 0, 0, 0);
      progress(static_cast<double>(++count) / static_cast<double>(total ? total : 1));
      ConvertEntity(state, *entity);
    }
}

void ConvertEntity(Part2dReadState& state, const OdDbEntity& entity) {
  // Hidden records leave without being counted and without ending a run of faces, as previousKind
  // and the pending mesh stay as they are.
  if (!entity.isVisible() || (entity.integer(60) & 1)) return;
  const std::string& kind = entity.dxfName();
  auto is = [&](const char* name) { return DxfNamesEqual(kind, name); };
  // Every other visible record ends the run of faces, even one that is then rejected for its
  // values.
  if (!is("3DFACE")) FlushPendingMesh(state);
  // Values beyond any drawing make no sound geometry.
  if (!RealsAreSound(entity)) {
    Count(state, kOtherObjects);
    state.previousKind = kind;
    return;
  }
  if (is("LINE") || is("3DLINE")) ConvertLine(state, entity);
  else if (is("POINT")) {
    const Pt3D at = P(entity.point(10));
    EntData* point = nullptr;
    EntApi::NewPoint(&at, &point);
    Finish(state, entity, point);
  } else if (is("CIRCLE")) ConvertCurve(state, entity, OdDbCircle_Dumper());
  else if (is("ARC")) ConvertCurve(state, entity, OdDbArc_Dumper());
  else if (is("ELLIPSE")) ConvertCurve(state, entity, OdDbEllipse_Dumper());
  else if (is("SPLINE")) ConvertCurve(state, entity, OdDbSpline_Dumper());
  else if (is("TEXT")) ConvertText(state, entity, entity.text(1), {});
  else if (is("MTEXT")) {
    Count(state, kMultilineTexts);
    ConvertMText(state, entity);
  } else if (is("ATTDEF")) {
    // Bit 1 marks an invisible attribute, which makes no text.
    if (!(entity.integer(70) & 1)) {
      const std::string value = entity.text(1);
      // A definition without a default value shows its prompt (group 3) instead; the tag (group 2)
      // becomes the entity's name.
      ConvertText(state, entity, value.empty() ? entity.text(3) : value, entity.text(2));
    }
  } else if (is("ATTRIB")) {
    if (!(entity.integer(70) & 1)) ConvertText(state, entity, entity.text(1), entity.text(2));
  } else if (is("INSERT")) ConvertInsert(state, entity);
  else if (is("LWPOLYLINE")) ConvertLwPolyline(state, entity);
  else if (is("POLYLINE")) ConvertPolyline(state, entity);
  else if (is("SOLID")) ConvertSolid(state, entity, true);
  else if (is("TRACE")) ConvertSolid(state, entity, false);
  else if (is("3DFACE")) ConvertFace(state, entity);
  else if (is("RAY") || is("XLINE")) ConvertConstructionLine(state, entity);
  else if (is("SHAPE")) Count(state, kShapes);
  else if (is("DIMENSION")) {
    Count(state, kDimensions);
    ConvertDimension(state, entity);
  }
  else if (is("MLINE")) Count(state, kMultilines);
  else if (is("LEADER")) Count(state, kLeaders);
  else if (is("VIEWPORT")) Count(state, kViewports);
  else if (is("TOLERANCE")) Count(state, kTolerances);
  else if (is("HATCH")) Count(state, kHatches);
  else if (is("IMAGE")) Count(state, kImages);
  else if (is("OLE2FRAME")) Count(state, kOleFrames);
  else if (entity.isA() == OdDbEntity::desc()) Count(state, kCustomObjects);
  else Count(state, kOtherObjects);
  // Set last, because ConvertFace needs the kind of the record before. It also overwrites what the
  // attributes of an insert stored through the nested calls.
  state.previousKind = kind;
}

}  // namespace Part2d
