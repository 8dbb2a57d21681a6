#include "files/DbFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/ProgressReport.h"
#include "base/TextEncoding.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/GivenColor.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidForwards.h"
#include "cad_entities/solids/SolidHelpers.h"
#include "drafting/HatchClass.h"
#include "drafting/LinePattern.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "dimensions/DimenClass.h"
#include "files/DwgTextCodes.h"
#include "files/DxfReader.h"

namespace {

constexpr const char* kDbFillerModule = "modeling/files/DbFiller";
constexpr std::uint32_t kFillingDwgText = 5802, kFillingDxfText = 5803, kDbFillerLinetypesText = 5804,
                        kDbFillerLayersText = 5805, kDbFillerBlocksText = 5806, kEntitiesText = 5807;
constexpr std::uint8_t kMultiLineText = 4;
constexpr std::uint8_t kMeshWithFaces = 1;
constexpr std::uint8_t kExactSpline = 1;
constexpr std::uint16_t kKernelEntityFlag = 1;
constexpr int kStandardWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
// Groups inside groups and symbols inside symbols deeper than this are cut
// (damaged files may hold cycles).
constexpr int kDeepest = 64;

OdGePoint3d P(const Pt3D& p) { return {p.x, p.y, p.z}; }
OdGePoint3d P(const DPt3D& p) { return {p.x, p.y, p.z}; }

double Dot(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
OdGePoint3d Cross(const OdGePoint3d& a, const OdGePoint3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
OdGePoint3d Unit(const OdGePoint3d& v) {
  const double l = std::sqrt(Dot(v, v));
  return l > 0 ? OdGePoint3d{v.x / l, v.y / l, v.z / l} : v;
}

// An export copy of an entity, deleted with the scope.
using EntityCopy = std::unique_ptr<EntData>;

std::string Describe(EntData* entity) {
  return "entity " + std::to_string(entity ? entity->Header.EntityId : 0) + " (kind " +
         std::to_string(entity ? entity->Header.Kind : 0) + ")";
}

// The longest value line the format defines.
constexpr std::size_t kLongestValue = 2049;

// Block names lose the characters the format forbids in names, and control bytes.
std::string CleanBlockName(const std::string& name) {
  std::string out;
  for (unsigned char c : name)
    if (c >= 32 && std::strchr("\"<>/\\:;?*|,='`", c) == nullptr) out.push_back(static_cast<char>(c));
  return out.substr(0, 255);
}

std::uint32_t Rgb(RGBColor c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// The table index of a layer's colour: the basic palette's colours by their
// standard indices, black and white as 7 (the drawing's foreground, either
// way round), any other colour the nearest index.
int LayerColorIndex(RGBColor color, int paletteIndex) {
  switch (paletteIndex) {
    case 2: return 1;
    case 3: return 5;
    case 4: return 3;
    case 5: return 4;
    case 7: return 6;
    case 8: return 2;
    default: break;
  }
  const std::uint32_t rgb = Rgb(color);
  return rgb == 0 || rgb == 0xFFFFFF ? 7 : DxfNearestColorIndex(rgb);
}

}  // namespace

int DwgLineWeightFromWeight(double weight) {
  double w = weight > 0 ? -UnitToInches(weight, kUnitPoint) : weight;
  if (!(w < 0)) return 0;
  w = InchesToUnit(-w, kUnitMillimetre) * 100.0;
  int best = kStandardWeights[0];
  for (int v : kStandardWeights)
    if (std::fabs(v - w) < std::fabs(best - w)) best = v;
  return best;
}

double DwgUnitFactor(std::int16_t unitCode) {
  switch (unitCode) {
    case 2:
    case 3: return 1.0 / 12.0;
    case 4: return 0.0254 * 1000;
    case 5: return 0.0254 * 100;
    case 6: return 0.0254;
    default: return 1.0;
  }
}

bool DXFW_IsExportable(EntData* entity, std::int16_t set, std::uint16_t* scanFlags) {
  if (!entity) return false;
  const EntHeader& h = entity->Header;
  if (h.Kind == EntKind::kSymbol && h.SubType == SymbolSubtype::kDefinition) return h.Deleted == 0;
  // What a drawing view owns is written through the view, at its place on
  // the sheet; on its own it would stand where it lies inside the view.
  if (h.Owner != 0) return false;
  const bool included = set == 3 ? entity->IsVisible() && h.Selected != 0 : h.Deleted == 0 && h.Member == 0;
  if (included && scanFlags &&
      (h.Kind == EntKind::kSolid || h.Kind == EntKind::kKernelSurface || h.Kind == EntKind::kKernelCurve))
    *scanFlags |= kKernelEntityFlag;
  return included;
}

bool DXFW_ScanForKernelEntities(std::int16_t set) {
  std::uint16_t flags = 0;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) DXFW_IsExportable(e->GetEnt(), set, &flags);
  return (flags & kKernelEntityFlag) != 0;
}

DbFiller::DbFiller(DxfWriter& writer) : writer_(writer) {}

DbFiller::~DbFiller() { EndProgress(kProgressDialog); }

std::string DbFiller::LayerName(std::int16_t layerId) const {
  const auto it = layers_.find(layerId);
  return it == layers_.end() ? std::string("0") : it->second.name;
}

int DbFiller::Fill(std::int16_t set, bool writingDwg) {
  const std::string title = LanguageText(writingDwg ? kFillingDwgText : kFillingDxfText);
  ReportProgressLines(title.c_str(), 0.25, LanguageText(kDbFillerLinetypesText).c_str(), 0);
  WriteLinetypes();
  ReportProgressLines(title.c_str(), 0.5, LanguageText(kDbFillerLayersText).c_str(), 0);
  ChooseCodePage();
  WriteLayers();
  ReportProgressLines(title.c_str(), 0.75, LanguageText(kDbFillerBlocksText).c_str(), 0);
  WriteBlocks();
  const std::string entities = LanguageText(kEntitiesText);
  ReportProgressLines(title.c_str(), 0.75, entities.c_str(), 0);
  if (!gEntList) return 0;
  int count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (IsExported(e->GetEnt(), set)) ++count;
  const double divisor = count < 1 ? 1.0 : count;
  int written = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    if (!IsExported(e->GetEnt(), set)) continue;
    WriteEntity(e->GetEnt());
    ++written;
    if (written % 256 == 0 || written == count)
      ReportProgressLines(title.c_str(), 0.75, (entities + " " + std::to_string(written)).c_str(),
                          written / divisor);
  }
  if (fittedAcisItems_ > 0)
    LOGGER_Write(std::to_string(fittedAcisItems_) +
                 " faces and curves of solids and surfaces are written as fitted B-splines: the ACIS data holds no "
                 "exact form of their kind.\n");
  if (facetedSolids_ > 0)
    LOGGER_Write(std::to_string(facetedSolids_) +
                 (facetedSolids_ == 1 ? " solid or surface is" : " solids and surfaces are") +
                 " written as meshes of 3D faces: the file gets no exact bodies.\n");
  return written;
}

// --- Tables ---------------------------------------------------------------------

// The layers that hold entities, asked of every layer twice: found once.
const std::unordered_set<LayerId>& DbFiller::UsedLayers() {
  if (!usedLayers_) usedLayers_ = gLayers ? gLayers->UsedLayers() : std::unordered_set<LayerId>{};
  return *usedLayers_;
}

void DbFiller::ChooseCodePage() {
  if (writer_.version() >= DxfVersion::kR2007) return;
  std::unordered_set<std::uint32_t> characters;
  if (gLayers)
    for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer)) {
      char path[512] = {};
      if (UsedLayers().count(id) && gLayers->GetLayerPath(id, path, sizeof path, '/'))
        CollectDwgPageCharacters(path, true, characters);
    }
  // Members of groups and symbols are in the list too; a text the set
  // leaves out only widens the choice.
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || entity->Header.Deleted) continue;
      if (entity->Header.Kind == EntKind::kText) {
        if (auto* text = dynamic_cast<TextClass*>(entity)) CollectDwgPageCharacters(text->FullText(), false, characters);
      } else if (entity->Header.Kind == EntKind::kDimension) {
        if (auto* dimension = dynamic_cast<DimenClass*>(entity))
          CollectDwgPageCharacters(dimension->GetText(), false, characters);
      }
    }
  if (characters.empty()) return;
  page_ = DxfCodePageEncoder(DxfCodePageHolding({characters.begin(), characters.end()}));
  writer_.setCodePage(page_.name());
}

std::string DbFiller::EncodedText(std::uint8_t styleByte, const std::string& utf8, bool multiLine) {
  std::size_t lost = 0;
  std::string out =
      EncodeDwgText(styleByte, utf8, multiLine, writer_.version() >= DxfVersion::kR2007, &page_, &lost);
  if (lost) {
    ++losses_.texts;
    losses_.textCharacters += lost;
  }
  return out;
}

void DbFiller::WriteLinetypes() {
  writer_.setLinetypeScale(unitFactor_);
  // Entry 0 is the built-in solid line, the format's "Continuous".
  const int count = LinePattern::Count();
  for (int i = 1; i < count; ++i) {
    char name[64] = {}, picture[64] = {};
    if (!LinePattern::GetName(i, name, picture) || !name[0]) continue;
    std::string clean;
    for (const char* c = name; *c; ++c)
      if (*c != '\r' && *c != '\n') clean.push_back(*c);
    if (clean.empty() || clean == "SOLID" || linetypes_.count(clean)) continue;
    double dashes[LinePattern::kMaxDashes + 1] = {};
    LinePattern::GetDashes(i, unitFactor_, dashes);
    const int n = std::clamp(static_cast<int>(dashes[0]), 0, LinePattern::kMaxDashes);
    std::string reason;
    if (writer_.addLinetype(clean, picture, std::vector<double>(dashes + 1, dashes + 1 + n), reason))
      linetypes_[clean] = clean;
    else
      LOGGER_Write("An error occurred during adding of line type. Reason: " + reason + "\n");
  }
}

void DbFiller::WriteLayers() {
  if (!gLayers) return;
  for (LayerId id = gLayers->FirstLayer(kUserLayers, true, kNoLayer); id != kNoLayer;
       id = gLayers->NextLayer(id, kUserLayers, true, kNoLayer)) {
    if (!UsedLayers().count(id)) continue;
    char path[512] = {};
    if (!gLayers->GetLayerPath(id, path, sizeof path, '/')) continue;
    std::size_t lost = 0, replaced = 0;
    std::string name = EncodeDwgLayerName(path, writer_.version() >= DxfVersion::kR2007, &page_, &lost,
                                          writer_.isR12(), &replaced);
    if (replaced) {
      ++losses_.renamedLayers;
      losses_.renamedCharacters += replaced;
      LOGGER_Write("Layer '" + std::string(path) + "' is written as '" + name + "': names of this version do not " +
                   "hold " + std::to_string(replaced) + " of its characters.\n");
    }
    if (lost) {
      ++losses_.layerNames;
      losses_.nameCharacters += lost;
      LOGGER_Write("Layer '" + std::string(path) + "' is written as '" + name + "': the code page " + page_.name() +
                   " of the file's version lacks " + std::to_string(lost) +
                   " of its characters" + ".\n");
    }
    const Pen pen = gLayers->LayerPen(id);
    // A layer whose colour is in use draws its entities in it; any other
    // keeps the colour of its pen, which an imported layer brought.
    LayerOut out;
    out.colorUsed = gLayers->IsLayerColorSet(id);
    RGBColor color = pen.GetColor();
    int palette = -1;
    if (out.colorUsed) {
      gLayers->GetLayerColor(id, &color);
      if (!gLayers->GetLayerColorIndex(id, &palette)) palette = -1;
    }
    // A colour a drawing gave the layer goes out as it was given while the
    // layer keeps it: an index as that index alone, a true colour with the
    // index given beside it.
    const GivenColor given = LayerGivenColor(*gLayers, id);
    const bool givenIndex = given.method == GivenColorMethod::kIndex && given.index >= 1 && AciToRgb(given.index) == Rgb(color);
    const bool givenTrue = given.method == GivenColorMethod::kTrue && given.index >= 1;
    const int index = givenIndex || givenTrue ? given.index : LayerColorIndex(color, palette);
    const bool trueColors = writer_.version() >= DxfVersion::kR2004;
    out.rgb = trueColors && !givenIndex ? Rgb(color) : AciToRgb(index);
    out.ownRgb = Rgb(color);
    char pattern[64] = {};
    if (pen.GetPattern() != 0) LinePattern::GetName(pen.GetPattern(), pattern, nullptr);
    const auto lt = linetypes_.find(pattern);
    const std::string linetype = lt == linetypes_.end() ? std::string() : lt->second;
    // Names made equal by the cleaning get a suffix of their own.
    const std::string base = name;
    for (int k = 2; !writer_.canAddLayer(name); ++k) name = base + "_" + std::to_string(k);
    std::string reason;
    if (writer_.addLayer(name, index, linetype, !gLayers->IsLayerShown(id), reason,
                         givenIndex ? -1 : static_cast<std::int32_t>(Rgb(color)))) {
      out.name = name;
      layers_[static_cast<std::int16_t>(id)] = out;
    } else {
      LOGGER_Write("Cannot add layer '" + name + "' to DWG/DXF layer tree. REASON: " + reason + "\n");
    }
  }
}

void DbFiller::WriteBlocks() {
  if (!gEntList) return;
  std::vector<SymbolClass*> definitions;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    auto* symbol = dynamic_cast<SymbolClass*>(e->GetEnt());
    if (!symbol || symbol->Header.Deleted || !symbol->IsDefinition()) continue;
    std::string name = CleanBlockName(symbol->SymbolName());
    if (name.empty()) name = "Symbol";
    const std::string base = name;
    for (int k = 1; writer_.hasBlock(name); ++k) name = base + std::string(static_cast<std::size_t>(k), '_');
    std::string reason;
    if (!writer_.addBlock(name, {}, reason)) {
      LOGGER_Write("Cannot add block to the block list. Reason: " + reason + "\n");
      continue;
    }
    blocks_[symbol] = name;
    definitions.push_back(symbol);
  }
  for (SymbolClass* definition : definitions) {
    writer_.beginBlock(blocks_[definition]);
    for (EntData* member : definition->Members()) WriteEntity(member);
    writer_.endBlock();
  }
}

// --- Dispatcher -----------------------------------------------------------------

void DbFiller::WriteEntity(EntData* entity) {
  if (!entity || entity->Header.Deleted) return;
  if (depth_ > kDeepest) {
    Skipped(entity, "nested too deeply");
    return;
  }
  ++depth_;
  switch (entity->Header.Kind) {
    case EntKind::kGroup: WriteGroup(entity); break;
    case EntKind::kHatch: WriteHatch(entity); break;
    case EntKind::kAuxView: WriteDrawingView(entity); break;
    case EntKind::kSymbol:
      if (static_cast<SymbolClass*>(entity)->IsInstance()) WriteSymbolInstance(entity);
      break;
    default: WriteLeaf(entity); break;
  }
  --depth_;
}

// Entities written as they are go through one scaled copy (none in inches).
void DbFiller::WriteLeaf(EntData* entity) {
  switch (entity->Header.Kind) {
    case EntKind::kMesh:
    case EntKind::kText:
    case EntKind::kPolygon:
    case EntKind::kPoint:
    case EntKind::kLine:
    case EntKind::kCircle:
    case EntKind::kConic:
    case EntKind::kSpline:
    case EntKind::kEllipse:
    case EntKind::kBSpline:
    case EntKind::kKernelCurve: break;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      // From R2000 on as their bodies' ACIS data; in R12 as 3D faces.
      if (!writer_.isR12() && WriteAcisBody(entity)) return;
      WriteFacets(entity);
      return;
    case EntKind::kSurface: WriteFacets(entity); return;
    case EntKind::kDimension: WriteDimension(entity); return;
    default: return;
  }
  // Mesh vertices and text sizes are floats: scaled here in double rather
  // than rounded again to floats in a scaled copy.
  if (entity->Header.Kind == EntKind::kMesh) {
    WriteMesh(entity);
    return;
  }
  if (entity->Header.Kind == EntKind::kText) {
    WriteText(entity);
    return;
  }
  EntityCopy copy;
  EntData* target = entity;
  if (unitFactor_ != 1.0) {
    copy.reset(entity->Copy(Xform3D()));
    if (copy) {
      ScaleEntity(copy.get(), unitFactor_);
      target = copy.get();
    }
  }
  switch (target->Header.Kind) {
    case EntKind::kPolygon: WritePolygon(target); break;
    case EntKind::kPoint: WritePoint(target); break;
    case EntKind::kLine: WriteLines(target); break;
    case EntKind::kCircle: WriteCircle(target); break;
    case EntKind::kEllipse: WriteEllipse(target); break;
    default: WriteBSpline(target); break;
  }
}

// Members are written from the group itself, each once per group that holds
// it; their member marks stay as they are.
void DbFiller::WriteGroup(EntData* group) {
  if (WritePlanarPolyline(group) || WriteDxfHatch(group)) return;
  zolList members;
  if (!GroupClass::ForEachMember(group, &members)) return;
  for (int i = 0; i < members.Count(); ++i) {
    auto* member = static_cast<EntData*>(members.Get(i));
    if (member && member != group) WriteEntity(member);
  }
}

void DbFiller::WriteHatch(EntData* hatch) {
  auto* h = dynamic_cast<HatchClass*>(hatch);
  if (!h) return;
  std::vector<EntData*> lines;
  h->ToLines(&lines);
  const RGBColor color = hatch->GetColor();
  for (EntData* line : lines) {
    EntityCopy own(line);
    own->SetColor(color);
    WriteEntity(own.get());
  }
}

void DbFiller::WriteDrawingView(EntData* view) {
  auto* v = dynamic_cast<AuxViewClass*>(view);
  if (!v) return;
  zolList flat;
  v->FlattenToSheet(&flat, 1);
  for (int i = 0; i < flat.Count(); ++i) {
    EntityCopy piece(static_cast<EntData*>(flat.Get(i)));
    if (!piece) continue;
    piece->Header.Owner = 0;
    piece->Header.ClearBits(EntBits::kDrawingViewMark);
    WriteEntity(piece.get());
  }
}

// An instance whose transform is a turn about z with scales along the axes
// is an insert; any other is written as copies of its definition's members,
// an instance among them (at any depth, in one walk) again as an insert
// where its transform placed there allows.
void DbFiller::WriteSymbolInstance(EntData* entity) {
  auto* instance = static_cast<SymbolClass*>(entity);
  SymbolClass* definition = nullptr;
  if (!instance->GetDefinition(&definition) || !definition) return;
  if (WriteInsert(entity, *definition, instance->Data.Xform)) return;
  SymbolTreeWalk walk(*instance);
  SymbolTreeWalk::Step step;
  while (walk.Next(&step)) {
    if (const SymbolClass* nested = SymbolTreeWalk::InstanceAt(step)) {
      SymbolClass* inner = nullptr;
      if (!nested->GetDefinition(&inner) || !inner) continue;
      const Xform3D placed = Xform3D::Multiply(nested->Data.Xform, *step.toModel);
      if (!WriteInsert(step.member, *inner, placed)) walk.Place(*inner, placed, step.layer);
      continue;
    }
    const PlacedCopy placed(*step.member, *step.toModel);
    if (placed.get()) WriteEntity(placed.get());
  }
}

bool DbFiller::WriteInsert(EntData* entity, const SymbolClass& definition, const Xform3D& m) {
  const auto block = blocks_.find(&definition);
  const double sx = std::hypot(m.m[0][0], m.m[0][1]);
  const double angle = std::atan2(m.m[0][1], m.m[0][0]);
  const double c = std::cos(angle), s = std::sin(angle);
  const double sy = -m.m[1][0] * s + m.m[1][1] * c;
  const double sz = m.m[2][2];
  const double tolerance = 1e-9 * std::max({1.0, std::fabs(sx), std::fabs(sy), std::fabs(sz)});
  const bool plain = std::fabs(m.m[0][2]) < tolerance && std::fabs(m.m[1][2]) < tolerance &&
                     std::fabs(m.m[2][0]) < tolerance && std::fabs(m.m[2][1]) < tolerance &&
                     std::fabs(m.m[1][0] * c + m.m[1][1] * s) < tolerance && sx > 0 && sy != 0 && sz != 0;
  if (block == blocks_.end() || !plain) return false;
  std::string reason;
  const OdGePoint3d at{m.m[3][0] * unitFactor_, m.m[3][1] * unitFactor_, m.m[3][2] * unitFactor_};
  if (!writer_.addInsert(SetCommonProperties(entity), block->second, at, {sx, sy, sz},
                         angle * 180.0 / std::numbers::pi, {0, 0, 1}, reason))
    Skipped(entity, reason);
  return true;
}

// --- Common values --------------------------------------------------------------

DxfEntityStyle DbFiller::SetCommonProperties(EntData* entity) const {
  DxfEntityStyle style;
  style.rgb = Rgb(entity->GetColor());
  // An entity that follows its layer's colour, or is drawn in the layer's
  // own colour or in the one the layer is written with, goes by layer.
  const auto layer = layers_.find(entity->GetLayer());
  style.hasColor = layer == layers_.end() || !(layer->second.colorUsed || layer->second.rgb == style.rgb ||
                                               layer->second.ownRgb == style.rgb);
  // A colour a drawing gave the entity goes out as it was given, also when
  // it equals its layer's; one the program changed since goes as above.
  const GivenColor given = EntityGivenColor(entity->Header);
  switch (given.method) {
    case GivenColorMethod::kIndex:
      if (given.index >= 1 && AciToRgb(given.index) == style.rgb) {
        style.hasColor = true;
        style.colorIndex = given.index;
        style.trueColor = false;
      }
      break;
    case GivenColorMethod::kTrue:
      style.hasColor = true;
      if (given.index >= 1) style.colorIndex = given.index;
      break;
    case GivenColorMethod::kByBlock:
      if (style.rgb == 0) {
        style.hasColor = true;
        style.colorIndex = 0;
        style.trueColor = false;
      }
      break;
    case GivenColorMethod::kByLayer:
    case GivenColorMethod::kNone: break;
  }
  style.layer = layer == layers_.end() ? std::string("0") : layer->second.name;
  char pattern[64] = {};
  if (entity->Header.Pen.GetPattern() != 0 &&
      EntApi::GetLinePattern(entity, pattern, sizeof pattern) == EntApi::kDone && pattern[0]) {
    const auto lt = linetypes_.find(pattern);
    if (lt != linetypes_.end()) style.linetype = lt->second;
  }
  const float weight = entity->Header.Pen.GetWeight();
  if (weight == 0.0f) {
    AssertFailed("Error width found", kDbFillerModule, __LINE__);
    return style;
  }
  // Drawings hold few pens: the weight of the entity before is most often
  // this one's.
  if (weight != lastWeight_) {
    lastWeight_ = weight;
    lastLineWeight_ = DwgLineWeightFromWeight(weight);
  }
  style.lineWeight = lastLineWeight_;
  return style;
}

void DbFiller::Skipped(EntData* entity, const std::string& reason) {
  LOGGER_Write(Describe(entity) + " not exported: " + reason + "\n");
}

void DbFiller::Refused(EntData* entity, bool written, const std::string& reason) {
  if (!written) Skipped(entity, reason);
}

// --- Writers --------------------------------------------------------------------

void DbFiller::WritePoint(EntData* entity) {
  if (entity->NumDefPts < 1) return;
  std::string reason;
  Refused(entity, writer_.addPoint(SetCommonProperties(entity), P(entity->Pts[0]), reason), reason);
}

void DbFiller::WriteLines(EntData* entity) {
  const int n = entity->NumDefPts;
  if (n < 2) return;
  const DxfEntityStyle style = SetCommonProperties(entity);
  const std::uint8_t sub = entity->Header.SubType;
  std::string reason;
  const auto line = [&](int a, int b) {
    Refused(entity, writer_.addLine(style, P(entity->Pts[a]), P(entity->Pts[b]), reason), reason);
  };
  if (sub == 1 || sub == 8)
    for (int i = 0; i + 1 < n; ++i) line(i, i + 1);
  else if (sub == 2)
    for (int i = 0; i + 1 < n; i += 2) line(i, i + 1);
  else
    line(0, 1);
}

void DbFiller::WriteCircle(EntData* entity) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  if (!circle) return;
  Pt3D centre, normal, xAxis;
  double radius = 0, start = 0, end = 0;
  circle->GetArcData(&centre, &normal, &radius, &start, &end);
  circle->GetXAxis(&xAxis);
  std::string reason;
  const DxfEntityStyle style = SetCommonProperties(entity);
  const OdGePoint3d n = Unit(P(normal));
  // A curve turning clockwise in the drawing plane goes out about +z, the
  // way readers expect flat drawings.
  const bool down = std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z < 0;
  const OdGePoint3d up{0, 0, 1};
  if (std::fabs(circle->GetAngle() - 360.0) <= 0.001) {
    Refused(entity, writer_.addCircle(style, P(centre), radius, down ? up : n, reason), reason);
    return;
  }
  // The file's angles count from the object x axis of the normal.
  const OdGePoint3d ax = DxfObjectXAxis(n), own = P(xAxis);
  const double offset = std::atan2(Dot(Cross(ax, own), n), Dot(ax, own)) * 180.0 / std::numbers::pi;
  const double from = start + offset, to = from + circle->GetAngle();
  // About -z the object x axis is -x: the angle a about -z is 180 - a about +z.
  Refused(entity,
          down ? writer_.addArc(style, P(centre), radius, up, 180.0 - to, 180.0 - from, reason)
               : writer_.addArc(style, P(centre), radius, n, from, to, reason),
          reason);
}

// The program's ellipse runs c + a cos(t) X + b sin(t) Y from its start to
// its end angle; the file's from its major axis. With a minor X radius the
// major axis is Y and the parameters shift by a quarter turn.
void DbFiller::WriteEllipse(EntData* entity) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  if (!ellipse) return;
  const EllipseData& d = ellipse->GetData();
  const OdGePoint3d x = P(d.XAxis), y = P(d.YAxis);
  const bool orthonormal = std::fabs(Dot(x, x) - 1) < 1e-9 && std::fabs(Dot(y, y) - 1) < 1e-9 &&
                           std::fabs(Dot(x, y)) < 1e-9 && d.MajorRadius > 0 && d.MinorRadius > 0;
  if (!orthonormal) {
    WriteBSpline(entity);
    return;
  }
  const double toRad = std::numbers::pi / 180.0;
  double start = ellipse->IsWhole() ? 0.0 : d.StartAngle * toRad;
  double end = ellipse->IsWhole() ? 2 * std::numbers::pi : d.EndAngle * toRad;
  OdGePoint3d major{x.x * d.MajorRadius, x.y * d.MajorRadius, x.z * d.MajorRadius};
  double ratio = d.MinorRadius / d.MajorRadius;
  if (ratio > 1.0) {
    major = {y.x * d.MinorRadius, y.y * d.MinorRadius, y.z * d.MinorRadius};
    ratio = 1.0 / ratio;
    start -= std::numbers::pi / 2;
    end -= std::numbers::pi / 2;
  }
  std::string reason;
  Refused(entity,
          writer_.addEllipse(SetCommonProperties(entity), P(d.Center), major, Unit(Cross(x, y)), ratio, start, end,
                             reason),
          reason);
}

void DbFiller::WritePolygon(EntData* entity) {
  const std::uint8_t sub = entity->Header.SubType;
  if (sub == EntApi::kQuadSubtype) {
    Pt3D corners[8];
    int count = 0;
    if (EntApi::GetQuad(entity, corners, &count) == EntApi::kDone && count == 4) {
      const OdGePoint3d q[4] = {P(corners[0]), P(corners[1]), P(corners[2]), P(corners[3])};
      OdGePoint3d n = Unit(Cross({q[1].x - q[0].x, q[1].y - q[0].y, q[1].z - q[0].z},
                                 {q[2].x - q[0].x, q[2].y - q[0].y, q[2].z - q[0].z}));
      if (!(Dot(n, n) > 0)) n = {0, 0, 1};
      std::string reason;
      Refused(entity, writer_.addSolid(SetCommonProperties(entity), q, n, reason), reason);
      return;
    }
    Write3dPolyline(entity);
  } else if (sub >= 6 && sub <= 13) {
    Write3dPolyline(entity);
  }
}

void DbFiller::Write3dPolyline(EntData* entity) {
  if (!entity->DispPts || entity->NumDispPts < 1) entity->BuildDisplayPoints(2, 0, 0);
  std::vector<OdGePoint3d> points;
  for (int i = 0; entity->DispPts && i < entity->NumDispPts; ++i) points.push_back(P(entity->DispPts[i]));
  std::string reason;
  Refused(entity, writer_.addPolyline3d(SetCommonProperties(entity), points, false, reason), reason);
}

void DbFiller::WriteMesh(EntData* entity) {
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh || entity->Header.SubType != kMeshWithFaces) return;
  const DxfEntityStyle style = SetCommonProperties(entity);
  const std::size_t nv = mesh->Data.Vertices.size();
  for (std::size_t f = 0; f < mesh->Data.Faces.size(); ++f) {
    const int* v = mesh->Data.Faces[f].vertex;
    const int fourth = v[3] < 0 ? v[0] : v[3];
    const int index[4] = {v[0], v[1], v[2], fourth};
    if (std::any_of(std::begin(index), std::end(index),
                    [&](int i) { return i < 0 || static_cast<std::size_t>(i) >= nv; })) {
      Skipped(entity, "face " + std::to_string(f) + " names a vertex the mesh lacks");
      continue;
    }
    OdGePoint3d q[4];
    for (int k = 0; k < 4; ++k) {
      const OdGePoint3d p = P(mesh->Data.Vertices[static_cast<std::size_t>(index[k])]);
      q[k] = {p.x * unitFactor_, p.y * unitFactor_, p.z * unitFactor_};
    }
    std::string reason;
    Refused(entity, writer_.addFace(style, q, reason), reason);
  }
}

// Solids and surfaces without a body the ACIS data can hold, and all of them
// in R12: the faces of their display facets.
void DbFiller::WriteFacets(EntData* entity) {
  EntData* made = nullptr;
  if (!SolidToMesh(entity, &made)) {
    FacetSolid(entity, nullptr, 0, 1);
    SolidToMesh(entity, &made);
  }
  std::unique_ptr<EntData> mesh(made);
  if (!mesh) {
    Skipped(entity, "it has no facets to write");
    return;
  }
  mesh->Header.Pen = entity->Header.Pen;
  mesh->Header.LayerId = entity->Header.LayerId;
  mesh->Header.SetSubType(kMeshWithFaces);
  WriteMesh(mesh.get());
  ++facetedSolids_;
}

// Conics, splines, B-splines and partial ellipses: the exact B-spline of
// the curve's edge, control points, knots and weights.
void DbFiller::WriteBSpline(EntData* entity) {
  short degree = 0, rational = 0;
  zolList* points = nullptr;
  zolList* weights = nullptr;
  zolList* knots = nullptr;
  if (!CurveEntityToSplineLists(entity, &degree, &rational, &points, &weights, &knots)) {
    Skipped(entity, "the curve gives no B-spline");
    return;
  }
  const std::unique_ptr<zolList> ownPoints(points), ownWeights(weights), ownKnots(knots);
  std::vector<OdGePoint3d> control;
  std::vector<double> k, w;
  if (points && points->Count() > 0) {
    const auto* p = static_cast<const Pt3D*>(points->GetData());
    for (int i = 0; i < points->Count(); ++i) control.push_back(P(p[i]));
  }
  if (knots && knots->Count() > 0) {
    const auto* p = static_cast<const double*>(knots->GetData());
    k.assign(p, p + knots->Count());
  }
  if (rational && weights && weights->Count() > 0) {
    const auto* p = static_cast<const double*>(weights->GetData());
    w.assign(p, p + weights->Count());
  }
  std::string reason;
  Refused(entity, writer_.addSpline(SetCommonProperties(entity), degree, control, k, w, reason), reason);
}

void DbFiller::WriteText(EntData* entity) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text || entity->NumDefPts < 1) return;
  const DxfEntityStyle style = SetCommonProperties(entity);
  const double height = text->GetSize(true) * unitFactor_;
  const OdGePoint3d at{entity->Pts[0].x * unitFactor_, entity->Pts[0].y * unitFactor_, entity->Pts[0].z * unitFactor_};
  std::string reason;
  const bool unicode = writer_.version() >= DxfVersion::kR2007;
  // A text of several lines goes as a multi-line text, which breaks its
  // lines at "\P" (one text per line in R12).
  const std::string full = text->FullText();
  const bool broken = full.find("\\P") != std::string::npos || full.find('\n') != std::string::npos;
  if (entity->Header.SubType == kMultiLineText || broken) {
    const bool box = entity->Header.SubType == kMultiLineText;
    const double boxWidth = text->BoxWidth();
    const double width = boxWidth * unitFactor_;
    // The program's anchor is the first line's foot, the file's the top,
    // of a box its top left corner, which the text's justification moves
    // along the top edge.
    const int column = box ? text->GetJustification() : 0;
    const OdGePoint3d top = box ? OdGePoint3d{at.x + width * column / 2.0, at.y, at.z}
                                : OdGePoint3d{at.x, at.y + height, at.z};
    std::string lines;
    if (box && writer_.isR12()) {
      // One text a line, broken where the box breaks its lines when drawn.
      for (const std::string& line : text->WrappedLines(boxWidth)) lines += (lines.empty() ? "" : "\\P") + line;
    } else {
      for (std::size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "\r\n") == 0) continue;
        lines.push_back(full[i]);
      }
    }
    Refused(entity,
            writer_.addMText(style, top, height, width, EncodedText(text->GetStyleBits(), lines, true), reason,
                             1 + column),
            reason);
    return;
  }
  // All the text holds, as far as one value line of the file holds it.
  std::string encoded = EncodedText(text->GetStyleBits(), full, false);
  if (encoded.size() > kLongestValue) {
    std::size_t fits = 0, over = full.size();
    while (over - fits > 1) {
      const std::size_t mid = Utf8CutLength(full, fits + (over - fits) / 2);
      if (mid <= fits) break;
      if (EncodeDwgText(text->GetStyleBits(), full.substr(0, mid), false, unicode, &page_).size() <= kLongestValue)
        fits = mid;
      else
        over = mid;
    }
    encoded = EncodeDwgText(text->GetStyleBits(), full.substr(0, fits), false, unicode, &page_);
    LOGGER_Write(Describe(entity) + ": the text is cut to the " + std::to_string(kLongestValue) +
                 " bytes a value of the file holds; " + std::to_string(Utf8CharacterCount(full.substr(fits))) +
                 " characters are left out.\n");
  }
  Refused(entity, writer_.addText(style, at, height, text->GetAngle(), encoded, reason), reason);
}
