#include "files/ExProtocolExtension.h"

#include <atomic>

#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "drafting/EntApiSymbols.h"
#include "files/DxfBodyDumpers.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfDimensionDumpers.h"
#include "files/DxfHatchGroup.h"
#include "files/DxfProperties.h"
#include "files/DxfShapeDumpers.h"
#include "files/dxf/DxfHatchRecord.h"
#include "files/dxf/OdDbDatabase.h"

namespace {

constexpr const char* kExProtocolExtensionModule = "modeling/files/ExProtocolExtension";

// One registry at a time in the process, as the converters' class is one.
std::atomic<const ExProtocolExtension*> gRegistry{nullptr};

// Classes that become nothing on purpose; they never fall back to the
// converter of a base class.
class NothingDumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity*, zolList*, DumperContext&) const override { return nullptr; }
};

// Classes the import makes nothing of: the import log and the box count
// them.
class NotConvertedDumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList*, DumperContext& context) const override {
    ++context.notConverted[entity->isA()->name()];
    NoteLeftOut(*entity, "the import brings in no entity of this kind.", context);
    return nullptr;
  }
};

// Whether every real of the line is sound, and its two ends, in one pass:
// hatches explode into lines by the ten thousand. An end is the first
// 10/20/30 (11/21/31) pairs, none when its x is missing, as the line's own
// points read them.
bool SoundEnds(const OdDbEntity& line, Pt3D& start, Pt3D& end) {
  double v[6] = {};
  bool seen[6] = {};
  for (const DxfPair& p : line.values()) {
    double x = 0;
    if (!RealIsSound(p, &x)) return false;
    const int slot = p.code == 10   ? 0
                     : p.code == 20 ? 1
                     : p.code == 30 ? 2
                     : p.code == 11 ? 3
                     : p.code == 21 ? 4
                     : p.code == 31 ? 5
                                    : -1;
    if (slot >= 0 && !seen[slot]) {
      seen[slot] = true;
      v[slot] = x;
    }
  }
  start = seen[0] ? Pt3D{v[0], v[1], v[2]} : Pt3D{0, 0, 0};
  end = seen[3] ? Pt3D{v[3], v[4], v[5]} : Pt3D{0, 0, 0};
  return true;
}

class OdDbLine_Dumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList*, DumperContext& context) const override {
    const OdDbLine* line = OdDbSafeCast<OdDbLine>(entity);
    Pt3D start, end;
    if (!SoundEnds(*line, start, end)) return RefuseEntity(*entity, context);
    EntData* made = nullptr;
    if (EntApi::NewLineTwoPoints(&start, &end, &made) != EntApi::kDone) return RefuseEntity(*entity, context);
    ApplyEntityProperties(*entity, *context.database, made, &context.pens);
    return made;
  }
};

// A pattern line of the hatch made as the line piece of its explode would
// make it, without the piece; dots, and lines the line converter would
// refuse, go through their piece.
EntData* ConvertPatternLine(const OdDbHatch& hatch, const OdDbHatch::PatternLine& line, zolList* target,
                            DumperContext& context, const ExProtocolExtension& registry) {
  const OdGePoint3d& a = line.a;
  const OdGePoint3d& b = line.b;
  if (!line.dot && RealValueIsSound(a.x) && RealValueIsSound(a.y) && RealValueIsSound(a.z) &&
      RealValueIsSound(b.x) && RealValueIsSound(b.y) && RealValueIsSound(b.z)) {
    const Pt3D start{a.x, a.y, a.z}, end{b.x, b.y, b.z};
    EntData* made = nullptr;
    if (EntApi::NewLineTwoPoints(&start, &end, &made) != EntApi::kDone) return RefuseEntity(*hatch.patternPiece(line), context);
    ApplyEntityProperties(hatch, *context.database, made, &context.pens);
    return made;
  }
  const std::unique_ptr<OdDbEntity> piece = hatch.patternPiece(line);
  return registry.Find(piece->isA()).convert(piece.get(), target, context);
}

// Hatches: a group of their boundary, the lines of their pattern and the
// polygon of a solid fill, which keeps what the hatch was.
class OdDbHatch_Dumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override {
    const OdDbHatch* hatch = OdDbSafeCast<OdDbHatch>(entity);
    const ExProtocolExtension* registry = CurrentDumperRegistry();
    if (!registry) return nullptr;
    std::vector<std::unique_ptr<OdDbEntity>> pieces;
    DxfHatchRecord record;
    std::vector<OdDbHatch::PatternLine> lines;
    if (!hatch->explodeHatch(pieces, &record, &lines)) ++context.densePatterns;
    std::vector<bool> converted;
    EntData* group = GroupPiecesAndExtras(
        entity, pieces, lines.size(),
        [&](std::size_t i) { return ConvertPatternLine(*hatch, lines[i], target, context, *registry); }, target,
        context, *registry, &converted);
    if (group) KeepHatch(*hatch, record, converted, group, target, context);
    return group;
  }
};

// Multilines and tables.
class ExplodeDumper : public OdDbEntity_Dumper {
 public:
  EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override {
    const ExProtocolExtension* registry = CurrentDumperRegistry();
    return registry ? ExplodeToGroup(entity, target, context, *registry) : nullptr;
  }
};

template <class D>
std::unique_ptr<OdDbEntity_Dumper> Make() {
  return std::make_unique<D>();
}

struct TableLine {
  const OdRxClass* (*desc)();
  std::unique_ptr<OdDbEntity_Dumper> (*make)();
};

// The converter of each class. Converters still to come stand as
// NotConvertedDumper: replace the line's maker when one is added.
const TableLine kTable[] = {
    {OdDb2LineAngularDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDb2dPolyline::desc, Make<OdDb2dPolyline_Dumper>},
    {OdDb3PointAngularDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDb3dPolyline::desc, Make<OdDb3dPolyline_Dumper>},
    {OdDb3dSolid::desc, MakeAcisBodyDumper},
    {OdDbAlignedDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbArcAlignedText::desc, Make<NothingDumper>},
    {OdDbAttributeDefinition::desc, Make<OdDbAttributeDefinition_Dumper>},
    {OdDbArcDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbArc::desc, Make<OdDbArc_Dumper>},
    {OdDbBlockReference::desc, Make<OdDbBlockReference_Dumper>},
    {OdDbBody::desc, MakeAcisBodyDumper},
    {OdDbCircle::desc, Make<OdDbCircle_Dumper>},
    {OdDbDiametricDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbEllipse::desc, Make<OdDbEllipse_Dumper>},
    {OdDbEntity::desc, Make<OdDbEntity_Dumper>},
    {OdDbFace::desc, Make<OdDbFace_Dumper>},
    {OdDbFcf::desc, Make<NothingDumper>},
    {OdDbHatch::desc, Make<OdDbHatch_Dumper>},
    {OdDbLeader::desc, Make<NothingDumper>},
    {OdDbLine::desc, Make<OdDbLine_Dumper>},
    {OdDbMInsertBlock::desc, Make<NotConvertedDumper>},
    {OdDbMText::desc, Make<OdDbMText_Dumper>},
    {OdDbMline::desc, Make<ExplodeDumper>},
    {OdDbOle2Frame::desc, Make<NothingDumper>},
    {OdDbOrdinateDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbPoint::desc, Make<OdDbPoint_Dumper>},
    {OdDbPolyFaceMesh::desc, Make<OdDbPolyFaceMesh_Dumper>},
    {OdDbPolygonMesh::desc, Make<OdDbPolygonMesh_Dumper>},
    {OdDbPolyline::desc, Make<OdDbPolyline_Dumper>},
    {OdDbProxyEntity::desc, Make<NothingDumper>},
    {OdDbRadialDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbRadialDimensionLarge::desc, Make<OdDbDimension_Dumper>},
    {OdDbRasterImage::desc, Make<NothingDumper>},
    {OdDbRay::desc, Make<OdDbRay_Dumper>},
    {OdDbRegion::desc, MakeAcisBodyDumper},
    {OdDbRotatedDimension::desc, Make<OdDbDimension_Dumper>},
    {OdDbShape::desc, Make<NothingDumper>},
    {OdDbSolid::desc, Make<OdDbSolid_Dumper>},
    {OdDbSpline::desc, Make<OdDbSpline_Dumper>},
    {OdDbTable::desc, Make<ExplodeDumper>},
    {OdDbText::desc, Make<OdDbText_Dumper>},
    {OdDbTrace::desc, Make<OdDbTrace_Dumper>},
    {OdDbViewport::desc, Make<NothingDumper>},
    {OdDbWipeout::desc, Make<NothingDumper>},
    {OdDbXline::desc, Make<OdDbXline_Dumper>},
};

}  // namespace

EntData* OdDbEntity_Dumper::convert(const OdDbEntity*, zolList*, DumperContext&) const { return nullptr; }

ExProtocolExtension::ExProtocolExtension() = default;

ExProtocolExtension::~ExProtocolExtension() {
  if (IsInitialized()) Uninitialize();
}

void ExProtocolExtension::Initialize() {
  const ExProtocolExtension* none = nullptr;
  if (!gRegistry.compare_exchange_strong(none, this))
    throw OdError(eAlreadyRegistered, "The converter class is registered already.");
  for (const TableLine& line : kTable) table_[line.desc()] = line.make();
}

void ExProtocolExtension::Uninitialize() {
  if (!IsInitialized() || gRegistry.load() != this)
    throw OdError(eNotRegistered, "The converter class is not registered.");
  table_.clear();
  gRegistry.store(nullptr);
}

const OdDbEntity_Dumper& ExProtocolExtension::Find(const OdRxClass* entityClass) const {
  for (const OdRxClass* c = entityClass; c; c = c->myParent()) {
    const auto it = table_.find(c);
    if (it != table_.end()) return *it->second;
  }
  throw OdError(eNotThatKindOfClass, std::string("No converter answers for ") +
                                         (entityClass ? entityClass->name() : "no class") + ".");
}

const ExProtocolExtension* CurrentDumperRegistry() { return gRegistry.load(); }

EntData* ExplodeToGroup(const OdDbEntity* entity, zolList* target, DumperContext& context,
                        const ExProtocolExtension& registry) {
  std::vector<std::unique_ptr<OdDbEntity>> pieces;
  if (!context.database || !entity->explode(*context.database, pieces)) {
    AssertFailed("Cannot explode object", kExProtocolExtensionModule, __LINE__);
    return nullptr;
  }
  return GroupPieces(entity, pieces, target, context, registry);
}

EntData* GroupPieces(const OdDbEntity* entity, std::vector<std::unique_ptr<OdDbEntity>>& pieces, zolList* target,
                     DumperContext& context, const ExProtocolExtension& registry, std::vector<bool>* converted) {
  return GroupPiecesAndExtras(entity, pieces, 0, {}, target, context, registry, converted);
}

EntData* GroupPiecesAndExtras(const OdDbEntity* entity, std::vector<std::unique_ptr<OdDbEntity>>& pieces,
                              std::size_t extras, const std::function<EntData*(std::size_t)>& convertExtra,
                              zolList* target, DumperContext& context, const ExProtocolExtension& registry,
                              std::vector<bool>* converted) {
  if (converted) converted->assign(pieces.size() + extras, false);
  // An entity that gives no piece (a hatch whose paths are none the reader
  // knows) is left out, counted with its reason.
  if (pieces.empty() && extras == 0) return RefuseEntity(*entity, context);
  EntData* group = nullptr;
  if (EntApi::NewGroup(nullptr, &group) != EntApi::kDone || !group)
    AssertFailed("Cannot create a group object", kExProtocolExtensionModule, __LINE__);
  auto& tally = context.exploded[entity->isA()->name()];
  ++tally.first;
  std::vector<EntData*> made;
  made.reserve(pieces.size() + extras);
  const int lossesBefore = context.losses.Total();
  // Every piece is converted, however many there are.
  for (std::size_t i = 0; i < pieces.size() + extras; ++i) {
    ++tally.second;
    EntData* member = i < pieces.size() ? registry.Find(pieces[i]->isA()).convert(pieces[i].get(), target, context)
                                        : convertExtra(i - pieces.size());
    if (member) {
      made.push_back(member);
      if (converted) (*converted)[i] = true;
    }
  }
  if (!group || EntApi::LinkMembersToParent(made, group) != EntApi::kDone)
    AssertFailed("Error in adding an element in group", kExProtocolExtensionModule, __LINE__);
  for (EntData* member : made) EntApi::AddToList(target, member);
  // A group that no piece joined would stay in the model as an empty shell.
  if (group && made.empty()) {
    delete group;
    // Pieces that were left out are counted already.
    return context.losses.Total() == lossesBefore ? RefuseEntity(*entity, context) : nullptr;
  }
  return group;
}

