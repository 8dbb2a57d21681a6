#include "files/DxfProperties.h"

#include "base/LengthUnits.h"
#include "base/msglog.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "drafting/LinePattern.h"
#include "files/dxf/OdDbDatabase.h"

namespace {

constexpr const char* kDxfPropertiesModule = "modeling/files/ExProtocolExtension";

// The layer record of the entity, or null when the drawing has none of
// that name. A damaged drawing may give its layer's handle to another
// object too: the handle then names no layer, and the name is looked up.
const OdDbLayerTableRecord* LayerOf(const OdDbEntity& entity, const OdDbDatabase& database) {
  if (const OdDbLayerTableRecord* record = entity.layerRecord()) return record;
  const OdDbObject* named = entity.layerId() ? database.getObject(entity.layerId()) : nullptr;
  if (named && named->isKindOf(OdDbLayerTableRecord::desc())) return static_cast<const OdDbLayerTableRecord*>(named);
  return database.findLayer(entity.layer());
}

bool LayerPen(const OdDbEntity& entity, const OdDbDatabase& database, Pen& pen) {
  pen.Init();
  const OdDbLayerTableRecord* layer = LayerOf(entity, database);
  return layer && LayerToPen(*layer, pen);
}

// The layer's pen through the memo when there is one.
const Pen& LayerPenOf(const OdDbEntity& entity, const OdDbDatabase& database, PenMemo* memo, Pen& own,
                      bool& found) {
  if (memo) return memo->LayerPen(entity, database, found);
  found = LayerPen(entity, database, own);
  return own;
}

short PatternIndexOf(const std::string& name, PenMemo* memo) {
  return memo ? memo->PatternIndex(name) : LinePattern::FindExact(name.c_str());
}

}  // namespace

double LineWeightToPenWeight(int weight) {
  if (weight == -3) return -0.01;
  // 0.00 mm, the file's thinnest: a width that goes out as 0 again.
  if (weight == 0) return kThinnestPenWeight;
  if (weight == -1 || weight == -2) {
    AssertFailed("Incorrect line weight value", kDxfPropertiesModule, __LINE__);
    return 0.0;
  }
  return -UnitToInches(weight / 100.0, kUnitMillimetre);
}

const Pen& PenMemo::LayerPen(const OdDbEntity& entity, const OdDbDatabase& database, bool& found) {
  const OdDbLayerTableRecord* layer = LayerOf(entity, database);
  auto [at, added] = layers_.try_emplace(layer);
  if (added) {
    at->second.pen.Init();
    at->second.found = layer && LayerToPen(*layer, at->second.pen);
  }
  found = at->second.found;
  return at->second.pen;
}

short PenMemo::PatternIndex(const std::string& name) {
  auto [at, added] = patterns_.try_emplace(name, 0);
  if (added) at->second = LinePattern::FindExact(name.c_str());
  return at->second;
}

namespace {

double LineWeightOf(const OdDbEntity& entity, const OdDbDatabase& database, PenMemo* memo) {
  switch (entity.lineWeight()) {
    case -1: {
      Pen own;
      bool found = false;
      const Pen& pen = LayerPenOf(entity, database, memo, own, found);
      return found ? pen.GetWeight() : 1.0;
    }
    case -2:
      TraceNoop("Line weight _ByBlock_ is not processed", kDxfPropertiesModule, __LINE__);
      return 1.0;
    default: return LineWeightToPenWeight(entity.lineWeight());
  }
}

}  // namespace

double EntityLineWeight(const OdDbEntity& entity, const OdDbDatabase& database) {
  return LineWeightOf(entity, database, nullptr);
}

int LinetypePatternIndex(const std::string& name, bool* missing) {
  if (missing) *missing = false;
  const short index = LinePattern::FindExact(name.c_str());
  if (index >= 0 && index < 256) return index;
  if (missing) *missing = !DxfNamesEqual(name, "Continuous");
  return 0;
}

bool LayerToPen(const OdDbLayerTableRecord& layer, Pen& pen) {
  pen.SetWeight(static_cast<float>(LineWeightToPenWeight(layer.lineWeight())));
  // A name the pattern table lacks draws solid (the table's index stays valid).
  pen.SetPattern(static_cast<std::uint8_t>(LinetypePatternIndex(layer.linetypeName(), nullptr)));
  const OdCmColor color = layer.color();
  pen.SetColor(RGBColor{color.red(), color.green(), color.blue()});
  return true;
}

void ApplyEntityLineType(EntData* entity, const OdDbEntity& source, const OdDbDatabase& database, PenMemo* memo) {
  const std::string& name = source.linetype();
  if (DxfNamesEqual(name, "ByLayer")) {
    Pen own;
    bool found = false;
    entity->Header.Pen.SetPattern(LayerPenOf(source, database, memo, own, found).GetPattern());
  } else if (DxfNamesEqual(name, "ByBlock")) {
    AssertFailed("Entity line type ByBlock is not processed", kDxfPropertiesModule, __LINE__);
  } else if (DxfNamesEqual(name, "ByDefault")) {
    AssertFailed("Entity line type ByDefault is not processed", kDxfPropertiesModule, __LINE__);
  } else {
    // As EntApi::SetLinePattern sets it: a name the table lacks draws solid.
    const short index = PatternIndexOf(name, memo);
    const bool known = index >= 0 && index < 256;
    entity->Header.Pen.SetPattern(static_cast<std::uint8_t>(known && index > 0 ? index : 0));
    if (!known && !DxfNamesEqual(name, "Continuous"))
      AssertFailed("Cannot find such line type", kDxfPropertiesModule, __LINE__);
  }
}

GivenColor GivenColorOf(const OdCmColor& color) {
  switch (color.colorMethod()) {
    case OdCmColor::Method::kByLayer: return {GivenColorMethod::kByLayer, 0};
    case OdCmColor::Method::kByBlock: return {GivenColorMethod::kByBlock, 0};
    case OdCmColor::Method::kByAci: return {GivenColorMethod::kIndex, static_cast<std::uint8_t>(color.colorIndex())};
    case OdCmColor::Method::kByColor: return {GivenColorMethod::kTrue, static_cast<std::uint8_t>(color.colorIndex())};
  }
  return {};
}

void ApplyEntityProperties(const OdDbEntity& source, const OdDbDatabase& database, EntData* entity, PenMemo* memo) {
  if (!entity) return;
  // Without a memo of the caller's, one for this entity: its layer's pen is
  // worked out once for its colour, weight and line type.
  PenMemo own;
  if (!memo) memo = &own;
  RGBColor rgb;
  const OdCmColor color = source.color();
  if (color.isByLayer()) {
    bool found = false;
    const Pen& pen = memo->LayerPen(source, database, found);
    if (found) rgb = pen.GetColor();
  } else if (color.isByBlock()) {
    TraceNoop("Entity color _ByBlock_ is not processed", kDxfPropertiesModule, __LINE__);
  } else {
    rgb = RGBColor{color.red(), color.green(), color.blue()};
  }
  EntApi::SetColor(entity, rgb);
  SetEntityGivenColor(entity->Header, GivenColorOf(color));
  entity->Header.Pen.SetWeight(static_cast<float>(LineWeightOf(source, database, memo)));
  ApplyEntityLineType(entity, source, database, memo);
  EntApi::SetPenWidthF(entity, static_cast<float>(source.linetypeScale()));
}

void SourcePen::Apply(EntData* entity) {
  if (!entity) return;
  if (known_ && entity->Header.Kind == kind_ && entity->Header.Pen == before_) {
    entity->Header.Pen = after_;
    SetEntityGivenColor(entity->Header, given_);
    return;
  }
  kind_ = entity->Header.Kind;
  before_ = entity->Header.Pen;
  ApplyEntityProperties(source_, database_, entity, memo_);
  after_ = entity->Header.Pen;
  given_ = EntityGivenColor(entity->Header);
  known_ = true;
}
