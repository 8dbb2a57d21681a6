/*
 * Moves the placed records of the older format between stream and memory and turns lights and
 * symbol instances into entities. Init resets a record, Exchange passes its fields through the
 * stream in whichever direction the stream runs, and ToEntity builds the entity. An instance looks
 * up its definition by name and has its matrix split into position, scale and turns; without a
 * definition it joins the import's pending list if there is one, and is otherwise logged and
 * dropped. Walls and hatches hand the stream on to their nested records after their own fields.
 */
#include "files/tarvexread/OldPlacedRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "drafting/EntApiSymbols.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/OldTextRecords.h"
#include "files/tarvexread/RecordCatalogue.h"
#include "files/tarvexread/NestedReading.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldPlacedRecordsLightCode = 73;
constexpr std::int16_t kInstanceCode = 48;
constexpr std::int16_t kWallCode = 49;
constexpr std::int16_t kHatchCode = 62;
constexpr std::uint8_t kOldPlacedRecordsOldGroupColor = 254;
constexpr std::uint8_t kOldWhite = 7;

bool Finite(const double* values, int n) {
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(values[k])) return false;
  return true;
}

// The matrix runs row by row, so neighbours in a column are four apart: column 1 is m[1], m[5],
// m[9].
Pt3D Column(const double m[16], int c) { return {m[c], m[4 + c], m[8 + c]}; }

// The first definition of the name in the import, else in the model.
EntData* FindDefinition(const std::string& name) {
  // The import is searched first, so a definition it brought wins over one of the same name
  // already in the model.
  if (EntData* found = EntApi::FindSymbolDef(name.c_str(), CurrentImport().targetList)) return found;
  if (!gEntList) return nullptr;
  zolList symbols;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* d = e->GetEnt(); d && d->Header.Kind == EntKind::kSymbol) symbols.Add(d);
  return EntApi::FindSymbolDef(name.c_str(), &symbols);
}

}  // namespace

void LightRecord::Init(std::int16_t code, LightRecord& record) {
  record = LightRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

// The field order is the file layout. Running out of data counts as failure even when the field
// exchange itself reports success.
bool LightRecord::Exchange(LightRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kOldPlacedRecordsLightCode, 1);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  Pt3D* target[] = {&record.target};
  return ExchangeFields(stream, "bd3d3dVd", &record.lightType, &record.intensity, record.colour, record.position,
                        target, &record.lightValue) >= 0 &&
         !stream.endOfData;
}

// Type 2 and unknown types share kind 0. OldTypeOfLightKind searches this mapping backwards, so
// two types from 0 to 3 with one kind would make the later one unreachable when writing.
std::uint8_t LightKindOfOldType(int type) {
  switch (type) {
    case 0: return 4;
    case 1: return 1;
    case 3: return 2;
    default: return 0;
  }
}

bool LightRecord::ToEntity(LightRecord& record) {
  const Pt3D position(record.position[0], record.position[1], record.position[2]);
  if (!IsUsablePoint(position) || !IsUsablePoint(record.target) || !std::isfinite(record.intensity)) return false;
  EntData* light = nullptr;
  if (EntApi::NewLight(&position, &record.target, LightKindOfOldType(record.lightType), record.colour[0],
                       record.colour[1], record.colour[2], record.intensity, 0, 0, &light) != EntApi::kDone ||
      !light) {
    delete light;
    return false;
  }
  // The light shines in its own colour, not in the header's.
  const RGBColor colour = light->GetColor();
  if (!ApplyGraphicAttributes(light, record.header)) return false;
  light->SetColor(colour);
  return true;
}

// A matrix with a value that is not finite gives the default placement. The position is set before
// the axes are checked, so a flattened symbol still lands in its place, with scale 1 and no turns.
InstancePlacement SplitInstanceMatrix(const double m[16]) {
  InstancePlacement placement;
  if (!Finite(m, 16)) return placement;
  placement.position = Pt3D(m[3], m[7], m[11]);
  const Pt3D x = Column(m, 0), y = Column(m, 1), z = Column(m, 2);
  double sx = x.Length(), sy = y.Length(), sz = z.Length();
  // A flattened axis keeps its size of 1, as a zero scale would.
  if (sx < 1e-12 || sy < 1e-12 || sz < 1e-12) return placement;
  // A left-handed set of axes has no pure rotation. Negating sx also flips ux below, which makes
  // the set right-handed again: axes (-2,0,0), (0,1,0), (0,0,1) give scale (-2,1,1) and no turn.
  if (Pt3DDot(Pt3DCross(x, y), z) < 0) sx = -sx;
  placement.scale = Pt3D(sx, sy, sz);
  // The rotation's columns are the unit axes: it turns by a about x, then b
  // about y, then c about z.
  const Pt3D ux = (1 / sx) * x, uy = (1 / sy) * y, uz = (1 / sz) * z;
  // The z of the first unit axis is minus the sine of b. The clamp keeps a value rounded just past
  // 1 from making asin return NaN. A quarter turn about z has ux = (0,1,0), so b = 0 and c =
  // atan2(1, 0), a quarter turn.
  const double b = std::asin(std::clamp(-ux.z, -1.0, 1.0));
  double a = 0, c = 0;
  if (std::cos(b) > 1e-9) {
    a = std::atan2(uy.z, uz.z);
    c = std::atan2(ux.y, ux.x);
  } else {
    // Turned a quarter about y: the turns about x and z are one.
    c = std::atan2(-uy.x, uy.y);
  }
  // Rounding noise and negative zero become plain 0.
  const auto kept = [](double angle) { return std::fabs(angle) < 1e-12 ? 0.0 : angle; };
  placement.angles = Pt3D(kept(a), kept(b), kept(c));
  return placement;
}

std::string NextUnnamedSymbolName() {
  static long counter = 0;
  char name[32];
  // Seven letters, a 64-bit number and the terminator fit in the 32 bytes.
  std::snprintf(name, sizeof name, "Symbol_%ld", ++counter);
  return name;
}

void SymbolInstanceRecord::Init(std::int16_t code, SymbolInstanceRecord& record) {
  record = SymbolInstanceRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
  // Set after the header's Init, which would otherwise overwrite it.
  record.header.color = kOldPlacedRecordsOldGroupColor;
}

bool SymbolInstanceRecord::Exchange(SymbolInstanceRecord& record, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kInstanceCode, 2);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  // In records before version 2, colour 7 is taken as 254; later versions keep the colour they
  // store.
  if (stream.Reading() && version < 2 && record.header.color == kOldWhite)
    record.header.color = kOldPlacedRecordsOldGroupColor;
  int result = 0;
  if (stream.Reading()) {
    result = ExchangeFields(stream, "Y16R", &record.name, record.matrix);
  } else {
    // The reference as the symbol section's reader takes it: a name, no
    // attributes, the definition index.
    std::int32_t attributes = 0, index = record.definitionIndex;
    result = ClassVersion(stream, RecordCode::kSymbolMaster, 2) > 0
                 ? ExchangeFields(stream, "Sii16R", &record.name, &attributes, &index, record.matrix)
                 : ExchangeFields(stream, "Si16R", &record.name, &attributes, record.matrix);
  }
  // Version 0 ends at the matrix, so asking it for the two texts would eat into the data that
  // follows.
  if (result >= 0 && version > 0) result = ExchangeFields(stream, "SS", &record.instanceTextA, &record.instanceTextB);
  return result >= 0 && !stream.endOfData;
}

namespace {

EntData* PlaceOn(SymbolInstanceRecord& record, EntData* definition) {
  const InstancePlacement placement = SplitInstanceMatrix(record.matrix);
  zolList definitions;
  // The definition already chosen is the only one offered, so the placing cannot pick another of
  // the same name.
  definitions.Add(definition);
  EntData* instance = nullptr;
  if (EntApi::PlaceSymbolTurned(record.name.value_or("").c_str(), &placement.position, &placement.scale,
                                placement.angles, &instance, &definitions) != EntApi::kDone ||
      !instance) {
    delete instance;
    return nullptr;
  }
  return ApplyGraphicAttributes(instance, record.header) ? instance : nullptr;
}

}  // namespace

// Unlike ToEntity, this neither names an unnamed instance nor queues one whose definition is
// absent; it places at once or returns null.
EntData* PlaceSymbolInstance(SymbolInstanceRecord& record) {
  EntData* definition = FindDefinition(record.name.value_or(""));
  return definition ? PlaceOn(record, definition) : nullptr;
}

bool SymbolInstanceRecord::ToEntity(SymbolInstanceRecord& record) {
  // Named before the lookup, so the pending copy and the log message carry the same name.
  if (!record.name || record.name->empty()) record.name = NextUnnamedSymbolName();
  EntData* definition = FindDefinition(*record.name);
  if (definition) return PlaceOn(record, definition) != nullptr;
  ImportContext& context = CurrentImport();
  if (context.pendingInstances) {
    PendingSymbolInstance pending;
    // The caller's record is emptied by the move. The true returned below means the instance was
    // accepted, not that it has been placed.
    pending.record = std::move(record);
    pending.groupDepth = context.groupDepth;
    context.pendingInstances->push_back(std::move(pending));
    return true;
  }
  Log::Info("symbol instance not placed, no definition named \"" + *record.name + "\" (modeling/files/tarvexread)");
  return false;
}

namespace {

// When writing, the count goes out before the callback runs and is not checked against it, so the
// callback must write exactly that many records.
bool ExchangeNested(NestedRecords& nested, OldFormatStream& stream) {
  if (stream.Reading()) return ReadCountedRecords(stream);
  std::int32_t count = nested.count;
  if (ExchangeFields(stream, "i", &count) < 0) return false;
  if (nested.write) nested.write(stream);
  return true;
}

}  // namespace

void WallRecord::Init(std::int16_t code, WallRecord& record) {
  record = WallRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool WallRecord::Exchange(WallRecord& record, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kWallCode, stream.formatVersion >= 3 ? 1 : 0);
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  Pt3D* first[] = {&record.point1};
  Pt3D* second[] = {&record.point2};
  int result = 0;
  if (version < 1) {
    char side = static_cast<char>(record.wallSide);
    result = ExchangeFields(stream, "VVxc.b", first, second, &record.wallValue, &side, 1, &record.wallFlags);
    // Going through unsigned char keeps a byte above 127 positive. A side of -1 stored in one byte
    // comes back as 255, and the mask below turns it into -1 again.
    record.wallSide = static_cast<std::int16_t>(static_cast<unsigned char>(side));
  } else {
    result = ExchangeFields(stream, "VVxs.b", first, second, &record.wallValue, &record.wallSide, 1, &record.wallFlags);
  }
  if (result < 0 || stream.endOfData) return false;
  if (stream.Reading() && version < 2) {
    // Older sides are bit patterns, reduced here to -1, 0 or 1: a bit in the upper half of either
    // byte gives -1, another non-zero value gives 1. So 0x10 becomes -1 and 3 becomes 1.
    if (record.wallSide & static_cast<std::int16_t>(0xF0F0))
      record.wallSide = -1;
    else if (record.wallSide != 0)
      record.wallSide = 1;
  }
  return ExchangeNested(record.nested, stream);
}

void HatchRecord::Init(std::int16_t code, HatchRecord& record) {
  record = HatchRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool HatchRecord::Exchange(HatchRecord& record, OldFormatStream& stream) {
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  // Here the header comes before the class version, the reverse of the wall record. Version 2 adds
  // hatchValue and version 3 the six values.
  const std::uint16_t version = ClassVersion(stream, kHatchCode, stream.formatVersion >= 3 ? 3 : 2);
  if (version > 1 && ExchangeFields(stream, "x", &record.hatchValue) < 0) return false;
  if (version > 2 && ExchangeFields(stream, "6d", record.hatchValues) < 0) return false;
  if (stream.endOfData) return false;
  // The style reference lies between the fields and the nested records, so it must be consumed
  // even though its result is not used.
  if (stream.Reading()) {
    StyleTable::ReadReference(stream);
  } else {
    StyleTable::WriteReference(nullptr, stream);
  }
  return !stream.endOfData && ExchangeNested(record.nested, stream);
}

void FillRecord::Init(std::int16_t code, FillRecord& record) {
  record = FillRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

bool FillRecord::Exchange(FillRecord& record, OldFormatStream& stream) {
  if (GObjectHeader::Exchange(record.header, stream) < 0) return false;
  return ExchangeFields(stream, "xx6d", &record.fillValueA, &record.fillValueB, record.fillValues) >= 0 &&
         !stream.endOfData;
}

}  // namespace tarvex
