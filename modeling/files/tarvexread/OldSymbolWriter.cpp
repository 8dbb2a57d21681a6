// Symbols written as the older format keeps them: the 3D form writes the
// definitions with their members in the symbol section, each instance as an
// instance record naming its definition by its index there; the flattened
// drawing writes none, its instances being what they place.
#include <cmath>
#include <optional>
#include <string>

#include "cad_entities/core/EntList.h"
#include "drafting/SymbolClass.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldPlacedRecords.h"
#include "files/tarvexread/OldRecordWriters.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldSymbolWriterInstanceCode = 48;
constexpr double kRadiansPerDegree = 0.017453292519943295;

int DefinitionIndexOf(const ExportState& state, const SymbolClass* definition) {
  const auto found = state.symbolIndex.find(definition);
  return found == state.symbolIndex.end() ? -1 : found->second;
}

}  // namespace

void CollectSymbolDefinitions(ExportState& state) {
  state.symbols.clear();
  state.symbolIndex.clear();
  // The flattened drawing writes each instance as what it places, laid into
  // the view: its section holds no definitions, which nothing there names.
  if (!gEntList || state.flatten) return;
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    auto* symbol = dynamic_cast<SymbolClass*>(element->GetEnt());
    if (!symbol || !symbol->IsDefinition() || symbol->Header.Deleted) continue;
    state.symbolIndex.emplace(symbol, static_cast<int>(state.symbols.size()));
    state.symbols.push_back(symbol);
  }
}

bool PlanSymbolInstance(EntData* entity, RecordPlan& plan) {
  auto* instance = dynamic_cast<SymbolClass*>(entity);
  SymbolClass* definition = nullptr;
  if (!instance || !instance->IsInstance() || instance->GetNumDefPoints() < 1 || !instance->GetDefinition(&definition))
    return false;
  const int index = DefinitionIndexOf(CurrentExport(), definition);
  if (index < 0) return false;
  const SymbolData& data = instance->Data;
  const Pt3D at = *instance->AccessPts(0);
  // Any mirror turns the handedness, which the reader gives to the x axis.
  const double sx = data.MirrorCode ? -data.ScaleVector.x : data.ScaleVector.x;
  const double sy = data.ScaleVector.y, sz = data.ScaleVector.z;
  // Turned about x, then y, then z, as the reader splits the matrix.
  const Pt3D turns = kRadiansPerDegree * data.Rotation;
  const double ca = std::cos(turns.x), sa = std::sin(turns.x), cb = std::cos(turns.y), sb = std::sin(turns.y);
  const double cc = std::cos(turns.z), sc = std::sin(turns.z);
  const double matrix[16] = {sx * cc * cb, sy * (cc * sb * sa - sc * ca), sz * (cc * sb * ca + sc * sa), at.x,
                             sx * sc * cb, sy * (sc * sb * sa + cc * ca), sz * (sc * sb * ca - cc * sa), at.y,
                             -sx * sb,     sy * cb * sa,                  sz * cb * ca,                  at.z,
                             0,            0,                             0,                             1};
  const std::string name = definition->SymbolName();
  const RecordHead head = FillRecordHead(entity);
  plan.push_back([=](OldFormatStream& stream) {
    SymbolInstanceRecord record;
    SymbolInstanceRecord::Init(kOldSymbolWriterInstanceCode, record);
    head.ApplyTo(record.header);
    record.name = name;
    record.definitionIndex = index;
    for (int i = 0; i < 16; ++i) record.matrix[i] = matrix[i];
    return PutRecordBlock(stream, kOldSymbolWriterInstanceCode, record);
  });
  return true;
}

bool WriteSymbolDefinitions(OldFormatStream& stream) {
  const std::vector<EntData*> symbols = CurrentExport().symbols;
  auto count = static_cast<std::int32_t>(symbols.size());
  bool ok = ExchangeFields(stream, "i", &count) >= 0;
  ImportContext& context = CurrentImport();
  for (auto s = symbols.rbegin(); s != symbols.rend(); ++s) {
    auto* definition = static_cast<SymbolClass*>(*s);
    RecordPlan members;
    ++context.groupDepth;
    for (EntData* member : definition->Members()) PlanEntityRecords(member, true, members);
    --context.groupDepth;
    std::optional<std::string> name = std::string(definition->SymbolName());
    auto memberCount = static_cast<std::int32_t>(members.size());
    ok = ExchangeFields(stream, "Si", &name, &memberCount) >= 0 && ok;
    for (const RecordWriter& write : members) ok = write(stream) && ok;
    std::int32_t value = 0;
    Pt3D origin = definition->GetNumDefPoints() > 0 ? *definition->AccessPts(0) : Pt3D();
    std::uint16_t flags = 0;
    ok = ExchangeFields(stream, "l3d.s", &value, &origin.x, 1, &flags) >= 0 && ok;
  }
  return ok;
}

}  // namespace tarvex
