#include "files/DbDumper.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/ProgressReport.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/LinePattern.h"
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
constexpr double kSamePoint = 1e-6;

DbDumperHooks gHooks;

double Fraction(std::size_t k, std::size_t count) {
  return static_cast<double>(k) / (count < 1 ? 1.0 : static_cast<double>(count));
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

EntData* FindEqualLine(zolList* list, const EntData& line) {
  for (int i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (e && e != &line && e->Header.IsType(EntKind::kLine) && LinesCoincide(*e, line)) return e;
  }
  return nullptr;
}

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
  message_ = LanguageText(isDwg ? kDwgMessageText : kDxfMessageText);
  SetStep(0.25, kLinetypesText);
  ImportLinetypes(database, indent);
  SetStep(0.5, kLayersText);
  if (CreateLayers) ImportLayers(database, indent);
  SetStep(0.75, kBlocksText);
  ImportBlocks(database, indent);
  progress_ = 1.0;
  Show();
  return list_;
}

void DbDumper::ImportLinetypes(const OdDbDatabase& database, int) {
  std::string warning;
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
}

void DbDumper::ImportLayers(const OdDbDatabase& database, int) {
  const auto& records = database.layers();
  std::size_t k = 0;
  for (const auto& record : records) {
    subProgress_ = Fraction(++k, records.size());
    Show();
    if (record->isErased()) continue;
    const std::string& name = record->getName();
    std::int16_t id = 0;
    if (EntApi::AddLayer(name.c_str(), record->isOff() ? 0 : 1, record->isLocked() ? 1 : 0, 255) != EntApi::kDone ||
        EntApi::FindLayer(name.c_str(), &id) != EntApi::kDone) {
      AssertFailed("Error: Cannot create layer", kModule, __LINE__);
      continue;
    }
    if (record->isFrozen())
      EntApi::ShowLayer(name.c_str(), 0);
    else if (ShowAllLayers || !record->isOff())
      EntApi::ShowLayer(name.c_str(), 1);
    Pen pen;
    pen.Init();
    const double weight = LineWeightToPenWeight(record->lineWeight());
    if (weight == 0.0)
      AssertFailed("Incorrect line weight value", kModule, __LINE__);
    else
      pen.SetWeight(static_cast<float>(weight));
    bool missing = false;
    pen.SetPattern(static_cast<std::uint8_t>(LinetypePatternIndex(record->linetypeName(), &missing)));
    if (missing)
      LOGGER_Write("The line type " + record->linetypeName() + " of layer " + name +
                   " is not in the pattern table: the layer draws solid lines.\n");
    const OdCmColor color = record->color();
    pen.SetColor(RGBColor{color.red(), color.green(), color.blue()});
    EntApi::SetLayerPen(id, &pen);
  }
}

void DbDumper::ImportBlocks(const OdDbDatabase& database, int indent) {
  const auto& blocks = database.blocks();
  // Every definition first: a block may place blocks defined after it.
  std::vector<std::pair<const OdDbBlockTableRecord*, EntData*>> definitions;
  for (const auto& block : blocks) {
    if (block->isErased() || block->isLayout()) continue;
    // A dimension's own block draws what the program draws anew.
    const std::string& name = block->getName();
    if (block->isAnonymous() && name.size() > 1 && (name[1] == 'D' || name[1] == 'd')) continue;
    const OdGePoint3d o = block->origin();
    const Pt3D base{o.x, o.y, o.z};
    EntData* symbol = nullptr;
    if (EntApi::NewSymbol(&base, name.c_str(), &symbol) != EntApi::kDone || !symbol) continue;
    EntApi::AddToList(list_, symbol);
    definitions.emplace_back(block.get(), symbol);
  }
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
  // definitions filled after it.
  for (const auto& [block, symbol] : definitions) symbol->Regenerate();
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
  RelinkDimensions(list_);
}

void DbDumper::PutOnLayer(EntData* entity, const std::string& name) {
  const auto known = layerIds_.find(name);
  if (known != layerIds_.end() && gLayers && gLayers->LayerExists(known->second)) {
    EntApi::SetLayerById(entity, known->second);
    return;
  }
  EntApi::SetLayerByName(entity, name.c_str(), 1);
  const LayerId id = gLayers ? gLayers->FindLayerByName(name.c_str(), true, kNoLayer) : kNoLayer;
  if (id != kNoLayer) layerIds_[name] = static_cast<std::int16_t>(id);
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
  if (!made) return;
  // Rays and construction lines stay on the construction layer.
  const bool construction = entity.isKindOf(OdDbRay::desc()) || entity.isKindOf(OdDbXline::desc());
  if (CreateLayers && !construction) {
    // Members the converter listed beside a group share the entity's layer.
    for (int i = listedBefore; list_ && i < list_->Count(); ++i)
      PutOnLayer(static_cast<EntData*>(list_->Get(i)), entity.layer());
    PutOnLayer(made, entity.layer());
  }
  if (symbol_) EntApi::AddToSymbol(symbol_, made);
  EntApi::AddToList(list_, made);
}

void DbDumper::RelinkDimensions(zolList* list) {
  if (!list) return;
  std::vector<EntData*> privateLines;
  for (int i = 0; i < list->Count(); ++i) {
    auto* dimension = static_cast<EntData*>(list->Get(i));
    if (!dimension || !(dimension->Header.IsType(6) || dimension->Header.IsType(EntKind::kDimension))) continue;
    EntData *first = nullptr, *second = nullptr;
    if (!LINK_GetPLink(dimension->Links, LINK_DIMENSION, 1, &first) ||
        !LINK_GetPLink(dimension->Links, LINK_DIMENSION, 2, &second))
      continue;
    EntData* firstEqual = FindEqualLine(list, *first);
    EntData* secondEqual = FindEqualLine(list, *second);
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
  for (EntData* line : privateLines) {
    int at = -1;
    // A private line is never in the list; guard anyway.
    if (!list->Find(line, &at)) delete line;
  }
}
