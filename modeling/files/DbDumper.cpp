#include "files/DbDumper.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/LinePattern.h"
#include "drafting/SymbolClass.h"
#include "files/BlockCycles.h"
#include "files/DxfProperties.h"
#include "files/TranslatorNumbers.h"
#include "files/dxf/OdDbDatabase.h"

namespace {

enum : std::uint32_t {
  kDwgMessageText = 5801,
  kDxfMessageText = 3195,
  kLayersText = 722,
  kLinetypesText = 723,
  kBlocksText = 730,
  kEntityText = 731,
  kComplexLinetypesText = 5731,
  kComplexLinetypesEndText = 5732,
};

constexpr const char* kModule = "modeling/files/DbDumper";
constexpr const char* kLayersNotMadeName = "Layers not made";
constexpr std::uint32_t kLayersNotMadeText = 9812;
// The box's lines for what came in otherwise than the drawing has it.
constexpr std::uint32_t kDashesAloneText = 8190, kLayersDrawnSolidText = 8191, kBlocksRenamedText = 8192;
constexpr double kSamePoint = 1e-6;

DbDumperHooks gHooks;

double Fraction(std::size_t k, std::size_t count) {
  return static_cast<double>(k) / (count < 1 ? 1.0 : static_cast<double>(count));
}

// The kinds whose links to the lines they measure are made anew.
bool IsDimension(const EntData* e) {
  return e && (e->Header.IsType(6) || e->Header.IsType(EntKind::kDimension));
}

bool SamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint && std::fabs(a.z - b.z) < kSamePoint;
}

// The two defining points of the one equal those of the other, in either order.
bool LinesCoincide(const EntData& a, const EntData& b) {
  if (a.NumDefPts < 2 || b.NumDefPts < 2) return false;
  const Pt3D &a0 = a.Pts[0], &a1 = a.Pts[1], &b0 = b.Pts[0], &b1 = b.Pts[1];
  return (SamePoint(a0, b0) && SamePoint(a1, b1)) || (SamePoint(a0, b1) && SamePoint(a1, b0));
}

// The lines of a list by the cells of their end points (cells wider than
// the tolerance, so that equal points lie in the same or a neighbouring
// cell): the closing pass looks up each private line among a few
// candidates instead of walking the whole list.
class LineIndex {
 public:
  explicit LineIndex(zolList* list) {
    cells_.reserve(static_cast<std::size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
      auto* e = static_cast<EntData*>(list->Get(i));
      if (!e || !e->Header.IsType(EntKind::kLine) || e->NumDefPts < 2 || !e->Pts) continue;
      cells_[Cell(e->Pts[0])].push_back({i, e});
    }
  }
  // Whether the line itself is one of the list's.
  bool Holds(const EntData* line) const {
    if (!line || line->NumDefPts < 2 || !line->Pts) return false;
    const auto it = cells_.find(Cell(line->Pts[0]));
    if (it == cells_.end()) return false;
    for (const auto& candidate : it->second)
      if (candidate.second == line) return true;
    return false;
  }
  // The first line of the list (in list order) equal to the line.
  EntData* FindEqualLine(const EntData& line) const {
    if (line.NumDefPts < 2 || !line.Pts) return nullptr;
    const std::pair<int, EntData*>* best = nullptr;
    for (const Pt3D& end : {line.Pts[0], line.Pts[1]}) {
      const Key c = Cell(end);
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
          for (long long dz = -1; dz <= 1; ++dz) {
            const auto it = cells_.find(Key{c[0] + dx, c[1] + dy, c[2] + dz});
            if (it == cells_.end()) continue;
            for (const auto& candidate : it->second)
              if (candidate.second != &line && (!best || candidate.first < best->first) &&
                  LinesCoincide(*candidate.second, line))
                best = &candidate;
          }
    }
    return best ? best->second : nullptr;
  }

 private:
  using Key = std::array<long long, 3>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      std::size_t h = 0;
      for (long long v : k) h = h * 1000003u ^ std::hash<long long>()(v);
      return h;
    }
  };
  static long long Coordinate(double v) {
    constexpr double kCell = 1e-4;
    const double c = std::floor(v / kCell);
    return c > 4e18 ? 4000000000000000000LL : c < -4e18 ? -4000000000000000000LL : static_cast<long long>(c);
  }
  static Key Cell(const Pt3D& p) { return {Coordinate(p.x), Coordinate(p.y), Coordinate(p.z)}; }
  std::unordered_map<Key, std::vector<std::pair<int, EntData*>>, KeyHash> cells_;
};

}  // namespace

void SetDbDumperHooks(const DbDumperHooks& hooks) { gHooks = hooks; }

DbDumper::DbDumper(const ExProtocolExtension& registry, DumperContext& context)
    : registry_(registry), context_(context) {
  EntApi::NewList(&list_);
  // Drawings of many entities: the list doubles instead of growing by steps.
  if (list_) list_->SetGrowStep(-1);
}

DbDumper::~DbDumper() {
  if (shown_) EndProgress(kProgressDialog);
  if (list_) EntApi::DeleteList(list_);
}

zolList* DbDumper::TakeList() {
  zolList* list = list_;
  list_ = nullptr;
  return list;
}

void DbDumper::Show() {
  shown_ = true;
  ReportProgressLines(message_.c_str(), progress_, subMessage_.c_str(), subProgress_);
}

void DbDumper::SetStep(double progress, std::uint32_t subText) {
  progress_ = progress;
  subMessage_ = LanguageText(subText);
  subProgress_ = 0.0;
  Show();
}

zolList* DbDumper::Run(const OdDbDatabase& database, int indent, bool isDwg) {
  if (!list_) throw OdError(eInvalidInput, "No entity list could be made.");
  context_.database = &database;
  // Thousands of layers refresh the windows once, when the import ends.
  const LayerNotifyBatch layerNotices;
  message_ = LanguageText(isDwg ? kDwgMessageText : kDxfMessageText);
  SetStep(0.25, kLinetypesText);
  ImportLinetypes(database, indent);
  SetStep(0.5, kLayersText);
  KeepRoomForLayersNotMade(database);
  if (CreateLayers) ImportLayers(database, indent);
  SetStep(0.75, kBlocksText);
  ImportBlocks(database, indent);
  if (layersNotMade_ > 0)
    context_.losses.notes.push_back(LanguageTextWith(kLayersNotMadeText, std::to_string(layersNotMade_)));
  else if (notMadeLayerMade_ && gLayers)
    gLayers->DeleteLayer(static_cast<LayerId>(notMadeLayer_), false, false);
  progress_ = 1.0;
  Show();
  return list_;
}

void DbDumper::ImportLinetypes(const OdDbDatabase& database, int) {
  std::string warning;
  int complexCount = 0;
  const auto& records = database.linetypes();
  std::size_t k = 0;
  for (const auto& record : records) {
    subProgress_ = Fraction(++k, records.size());
    Show();
    if (record->isErased()) continue;
    const int n = record->numDashes();
    std::vector<double> dashes;
    dashes.reserve(static_cast<std::size_t>(n));
    bool complex = false;
    for (int i = 0; i < n; ++i) {
      dashes.push_back(record->dashLengthAt(i));
      if (!complex && (record->shapeNumberAt(i) != 0 || !record->textAt(i).empty())) {
        complex = true;
        ++complexCount;
        warning += warning.empty() ? LanguageText(kComplexLinetypesText) + "\n" : ",\n";
        warning += record->getName();
      }
    }
    // A name the table holds in other letters is the same pattern: the
    // drawing's entities find it by that name.
    if (LinePattern::FindExact(record->getName().c_str()) >= 0) continue;
    if (!LinePattern::Add(record->getName(), record->comments(), n, dashes.data())) continue;
    char name[LinePattern::kNameChars + 1] = {};
    LinePattern::CopyName(LinePattern::Count() - 1, name);
    if (gHooks.patternAdded) gHooks.patternAdded(name);
  }
  if (!warning.empty()) LOGGER_Write(warning + "\n" + LanguageText(kComplexLinetypesEndText) + "\n");
  if (complexCount > 0)
    context_.losses.notes.push_back(LanguageTextWith(kDashesAloneText, std::to_string(complexCount)));
}

void DbDumper::ImportLayers(const OdDbDatabase& database, int) {
  const auto& records = database.layers();
  int drawnSolid = 0;
  std::size_t k = 0;
  for (const auto& record : records) {
    subProgress_ = Fraction(++k, records.size());
    Show();
    if (record->isErased()) continue;
    const std::string& name = record->getName();
    std::int16_t id = 0;
    if (EntApi::AddLayer(name.c_str(), record->isOff() ? 0 : 1, record->isLocked() ? 1 : 0, 255) != EntApi::kDone ||
        EntApi::FindLayer(name.c_str(), &id) != EntApi::kDone) {
      NotMadeLayer(name);
      continue;
    }
    // The entities on the layer find it by its name without a search.
    layerIds_[name] = id;
    if (record->isFrozen())
      gLayers->SetLayerShown(static_cast<LayerId>(id), false);
    else if (ShowAllLayers || !record->isOff())
      gLayers->SetLayerShown(static_cast<LayerId>(id), true);
    Pen pen;
    pen.Init();
    const double weight = LineWeightToPenWeight(record->lineWeight());
    if (weight == 0.0)
      AssertFailed("Incorrect line weight value", kModule, __LINE__);
    else
      pen.SetWeight(static_cast<float>(weight));
    bool missing = false;
    pen.SetPattern(static_cast<std::uint8_t>(LinetypePatternIndex(record->linetypeName(), &missing)));
    if (missing) {
      ++drawnSolid;
      LOGGER_Write("The line type " + record->linetypeName() + " of layer " + name +
                   " is not in the pattern table: the layer draws solid lines.\n");
    }
    const OdCmColor color = record->color();
    pen.SetColor(RGBColor{color.red(), color.green(), color.blue()});
    EntApi::SetLayerPen(id, &pen);
    SetLayerGivenColor(*gLayers, static_cast<LayerId>(id), GivenColorOf(color));
  }
  if (drawnSolid > 0)
    context_.losses.changes.push_back(LanguageTextWith(kLayersDrawnSolidText, std::to_string(drawnSolid)));
}

namespace {

// The definitions each block's references name, as the INSERT converter
// finds them.
BlockReferenceGraph ReferenceGraph(const std::vector<std::pair<const OdDbBlockTableRecord*, EntData*>>& definitions,
                                   const DumperContext& context) {
  BlockReferenceGraph graph;
  graph.reserve(definitions.size());
  for (const auto& [block, symbol] : definitions) {
    std::vector<const EntData*> named;
    for (const auto& entity : block->entities()) {
      if (entity->isErased() || !entity->isKindOf(OdDbBlockReference::desc())) continue;
      std::string name = static_cast<const OdDbBlockReference&>(*entity).blockName();
      if (name.size() >= static_cast<std::size_t>(SymbolClass::kNameSize))
        name.resize(static_cast<std::size_t>(SymbolClass::kNameSize) - 1);
      const auto found = context.definitions.find(name);
      if (found != context.definitions.end()) named.push_back(found->second);
    }
    graph.emplace_back(symbol, std::move(named));
  }
  return graph;
}

}  // namespace

void DbDumper::ImportBlocks(const OdDbDatabase& database, int indent) {
  const auto& blocks = database.blocks();
  // Every definition first: a block may place blocks defined after it.
  std::vector<std::pair<const OdDbBlockTableRecord*, EntData*>> definitions;
  std::unordered_set<std::string> taken;
  int renamed = 0;
  for (const auto& block : blocks) {
    if (block->isErased() || block->isLayout()) continue;
    // A dimension's own block draws what the program draws anew.
    const std::string& name = block->getName();
    if (block->isAnonymous() && name.size() > 1 && (name[1] == 'D' || name[1] == 'd')) continue;
    const OdGePoint3d o = block->origin();
    const Pt3D base{o.x, o.y, o.z};
    // A name defined twice: the second definition under a name of its own.
    std::string own = name;
    for (int k = 2; taken.count(own); ++k) own = name + "_" + std::to_string(k);
    if (own != name) {
      ++renamed;
      LOGGER_Write("The block " + name + " is defined more than once: a further definition is imported as " + own +
                   ".\n");
    }
    EntData* symbol = nullptr;
    if (EntApi::NewSymbol(&base, own.c_str(), &symbol) != EntApi::kDone || !symbol) continue;
    taken.insert(own);
    EntApi::AddToList(list_, symbol);
    Pt3D at;
    char stored[SymbolClass::kNameSize] = {};
    if (EntApi::GetSymbolInfo(symbol, &at, stored, sizeof stored) == EntApi::kDone)
      context_.definitions.emplace(stored, symbol);
    definitions.emplace_back(block.get(), symbol);
  }
  if (renamed > 0)
    context_.losses.changes.push_back(LanguageTextWith(kBlocksRenamedText, std::to_string(renamed)));
  context_.blockComponents = BlockComponents(ReferenceGraph(definitions, context_));
  std::size_t k = 0;
  for (const auto& [block, symbol] : definitions) {
    subProgress_ = Fraction(++k, definitions.size());
    Show();
    symbol_ = symbol;
    context_.symbol = symbol;
    for (const auto& entity : block->entities())
      if (!entity->isErased()) ConvertEntity(*entity, indent);
  }
  symbol_ = nullptr;
  context_.symbol = nullptr;
  // Members are complete only now: a definition may hold instances of
  // definitions filled after it. Until the dimensions are relinked no
  // definition changes: the boxes of each one's members are worked out once
  // however often it is placed.
  {
    const SymbolPlacementBatch placements;
    {
      // Nested definitions share their boxes: each is worked out once. All
      // of them are worked out here, so none is marked out of date by
      // another's: nothing is left for the next regeneration to rebuild.
      const SymbolExtentsBatch boxes;
      const std::uint8_t propagating = globals ? globals->LinkUpdateEnabled : 0;
      if (globals) globals->LinkUpdateEnabled = 0;
      for (EntData* instance : context_.instancesInBlocks) instance->Regenerate();
      for (const auto& [block, symbol] : definitions) symbol->Regenerate();
      if (globals) globals->LinkUpdateEnabled = propagating;
    }
    for (const auto& block : blocks) {
      if (block->isErased() || !block->isLayout()) continue;
      const std::string text = LanguageText(kEntityText);
      subMessage_ = text;
      subProgress_ = 0.0;
      Show();
      const std::size_t count = block->entities().size();
      std::size_t n = 0;
      for (const auto& entity : block->entities()) {
        // The bar moves every hundredth of the way, not for every entity.
        if (count < 200 || (n + 1) % (count / 100) == 1) {
          subMessage_ = text + DoubleToString(static_cast<double>(n));
          subProgress_ = Fraction(n, count);
          ++n;
          Show();
        } else {
          ++n;
        }
        if (!entity->isErased()) ConvertEntity(*entity, indent);
      }
    }
  }
  if (dimensionsListed_) RelinkDimensions(list_);
}

// Counts the layers the drawing names that the table does not hold yet (an
// upper bound: the table may find some under other letters). When they are
// more than the table has room for, the layer for those not made and the
// layer of the block definitions take their slots first.
void DbDumper::KeepRoomForLayersNotMade(const OdDbDatabase& database) {
  if (!gLayers) return;
  std::unordered_set<std::string> seen;
  std::size_t fresh = 0;
  const auto note = [&](const std::string& name) {
    if (!name.empty() && seen.insert(name).second &&
        gLayers->FindLayerByName(name.c_str(), true, kNoLayer) == kNoLayer)
      ++fresh;
  };
  if (CreateLayers)
    for (const auto& record : database.layers())
      if (!record->isErased()) note(record->getName());
  bool definitions = false;
  for (const auto& block : database.blocks()) {
    if (block->isErased()) continue;
    definitions = definitions || !block->isLayout();
    for (const auto& entity : block->entities())
      if (!entity->isErased()) note(entity->layer());
  }
  if (definitions) ++fresh;
  if (fresh <= static_cast<std::size_t>(gLayers->RoomLeft())) return;
  if (definitions) GetSymbolConLayer();
  MakeNotMadeLayer();
}

void DbDumper::MakeNotMadeLayer() {
  std::int16_t id = -1;
  if (EntApi::FindLayer(kLayersNotMadeName, &id) == EntApi::kDone) {
    notMadeLayer_ = id;
    return;
  }
  if (EntApi::AddLayer(kLayersNotMadeName, 1, 0, 255) == EntApi::kDone &&
      EntApi::FindLayer(kLayersNotMadeName, &id) == EntApi::kDone) {
    notMadeLayer_ = id;
    notMadeLayerMade_ = true;
  }
}

// A layer of the drawing the table could not take, counted once.
std::int16_t DbDumper::NotMadeLayer(const std::string& name) {
  if (notMadeLayer_ == -1) MakeNotMadeLayer();
  const auto [known, added] = layerIds_.try_emplace(name, notMadeLayer_);
  if (!added) {
    known->second = notMadeLayer_;
  } else {
    ++layersNotMade_;
    std::string line = "The layer ";
    line.append(name).append(" could not be made: the layer table is full");
    if (notMadeLayer_ != -1) line.append(", its entities are on the layer ").append(kLayersNotMadeName);
    line.append(".\n");
    LOGGER_Write(line);
  }
  return notMadeLayer_;
}

void DbDumper::PutOnLayer(EntData* entity, const std::string& name) {
  const auto known = layerIds_.find(name);
  if (known != layerIds_.end()) {
    if (gLayers && gLayers->LayerExists(static_cast<LayerId>(known->second))) {
      EntApi::SetLayerById(entity, known->second);
      return;
    }
    // Not made, and no layer for those not made: the full table is asked
    // no more.
    if (known->second == -1) return;
  }
  EntApi::SetLayerByName(entity, name.c_str(), 1);
  const LayerId id = gLayers ? gLayers->FindLayerByName(name.c_str(), true, kNoLayer) : kNoLayer;
  if (id != kNoLayer)
    layerIds_[name] = static_cast<std::int16_t>(id);
  else if (gLayers)
    EntApi::SetLayerById(entity, NotMadeLayer(name));
}

void DbDumper::ConvertEntity(const OdDbEntity& entity, int) {
  const OdDbEntity_Dumper& converter = registry_.Find(entity.isA());
  EntData* made = nullptr;
  const int listedBefore = list_ ? list_->Count() : 0;
  try {
    made = converter.convert(&entity, list_, context_);
  } catch (...) {
    AssertFailed((std::string("Bad entity: ") + entity.isA()->name()).c_str(), kModule, __LINE__);
    made = nullptr;
  }
  for (int i = listedBefore; list_ && i < list_->Count() && !dimensionsListed_; ++i)
    dimensionsListed_ = IsDimension(static_cast<const EntData*>(list_->Get(i)));
  if (!made) return;
  if (CreateLayers) {
    // Members the converter listed beside a group share the entity's layer,
    // found (or made) once for them all.
    PutOnLayer(made, entity.layer());
    const auto known = layerIds_.find(entity.layer());
    for (int i = listedBefore; list_ && i < list_->Count(); ++i) {
      auto* member = static_cast<EntData*>(list_->Get(i));
      if (known != layerIds_.end())
        EntApi::SetLayerById(member, known->second);
      else
        PutOnLayer(member, entity.layer());
    }
  }
  if (symbol_) EntApi::AddToSymbol(symbol_, made);
  EntApi::AddToList(list_, made);
  dimensionsListed_ = dimensionsListed_ || IsDimension(made);
}

void DbDumper::RelinkDimensions(zolList* list) {
  if (!list) return;
  std::vector<EntData*> privateLines;
  std::unique_ptr<LineIndex> index;
  for (int i = 0; i < list->Count(); ++i) {
    auto* dimension = static_cast<EntData*>(list->Get(i));
    if (!IsDimension(dimension)) continue;
    EntData *first = nullptr, *second = nullptr;
    if (!LINK_GetPLink(dimension->Links, LINK_DIMENSION, 1, &first) ||
        !LINK_GetPLink(dimension->Links, LINK_DIMENSION, 2, &second))
      continue;
    if (!index) index = std::make_unique<LineIndex>(list);
    EntData* firstEqual = index->FindEqualLine(*first);
    EntData* secondEqual = index->FindEqualLine(*second);
    // Links to the private lines go in either case: lines outside every
    // list would be left behind by the import.
    LINK_RemoveLinks(dimension, false, false);
    if (firstEqual && secondEqual) {
      LINK_AddLink(firstEqual, dimension, LINK_DIMENSION, 0, 1);
      LINK_AddLink(secondEqual, dimension, LINK_DIMENSION, 0, 1);
    }
    dimension->Regenerate();
    privateLines.push_back(first);
    if (second != first) privateLines.push_back(second);
  }
  // A private line is never in the list; guard anyway.
  for (EntData* line : privateLines)
    if (!index || !index->Holds(line)) delete line;
}
