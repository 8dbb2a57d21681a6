// Record codes and the readers that make one entity from one record.
#include <array>
#include <new>

#include "base/LoadNotices.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/MaterialClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dimensions/DimenClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/HatchClass.h"
#include "drafting/HotButtonClass.h"
#include "drafting/SoundClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/PictClass.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"

namespace {

// Kinds index the factory table directly from 0 up to and including kLastRecordKind, hence the
// extra slot.
constexpr int kKinds = kLastRecordKind + 1;
constexpr int kDeclinedKind = 6;
constexpr short kSubtypeCodesFrom = 5;
constexpr std::uint32_t kTextKeptAsText = 5991;

// The table is built at the first call, so a class may be registered from another file's static
// initialiser, whatever order those run in. The reference lets FILE_RegisterRecordClass change the
// same table the readers use. A slot left out here is null, which ReadRecordOfClass answers with
// kRecordDeclined.
std::array<RecordClassFactory, kKinds>& Factories() {
  static std::array<RecordClassFactory, kKinds> factories = [] {
    std::array<RecordClassFactory, kKinds> table{};
    // A record a class refuses (100: a picture it cannot take, a light
    // whose shape it does not read) stays generic and is written back
    // unchanged.
    table[EntKind::kUnclassed] = []() -> EntData* { return new (std::nothrow) EntData; };
    table[EntKind::kPlane] = []() -> EntData* {
      // The record brings the plane's symbol points.
      auto* plane = new (std::nothrow) CPClass(PlaneSubType::kCustom);
      if (plane) plane->AssignPoints(nullptr, 0);
      return plane;
    };
    table[EntKind::kSolid] = []() -> EntData* { return new (std::nothrow) SolidClass; };
    table[EntKind::kLight] = []() -> EntData* { return new (std::nothrow) LightClass; };
    table[EntKind::kMaterial] = []() -> EntData* { return new (std::nothrow) MaterialClass; };
    table[EntKind::kPicture] = []() -> EntData* { return new (std::nothrow) PictClass; };
    table[EntKind::kHotButton] = []() -> EntData* { return new (std::nothrow) HotButtonClass; };
    table[EntKind::kSound] = []() -> EntData* { return new (std::nothrow) SoundClass; };
    table[EntKind::kText] = []() -> EntData* { return new (std::nothrow) TextClass; };
    table[EntKind::kDimension] = []() -> EntData* { return new (std::nothrow) DimenClass; };
    table[EntKind::kConstraint] = []() -> EntData* { return new (std::nothrow) DCMClass; };
    table[EntKind::kPolygon] = []() -> EntData* { return new (std::nothrow) PolyClass; };
    table[EntKind::kMesh] = []() -> EntData* { return new (std::nothrow) MeshClass; };
    table[EntKind::kHatch] = []() -> EntData* { return new (std::nothrow) HatchClass; };
    table[EntKind::kKernelSurface] = []() -> EntData* { return new (std::nothrow) ASurfClass; };
    table[EntKind::kSurface] = []() -> EntData* { return new (std::nothrow) SurfClass; };
    table[EntKind::kKernelCurve] = []() -> EntData* { return new (std::nothrow) ACurveClass; };
    table[EntKind::kPoint] = []() -> EntData* { return new (std::nothrow) PointClass; };
    table[EntKind::kLine] = []() -> EntData* { return LineClass::ConstructEmpty(); };
    table[EntKind::kCircle] = []() -> EntData* { return new (std::nothrow) CircleClass; };
    table[EntKind::kConic] = []() -> EntData* { return new (std::nothrow) ConicClass; };
    table[EntKind::kEllipse] = []() -> EntData* { return new (std::nothrow) EllipseClass; };
    table[EntKind::kBSpline] = []() -> EntData* { return new (std::nothrow) BSplClass; };
    table[EntKind::kSpline] = []() -> EntData* { return new (std::nothrow) SplineClass; };
    table[EntKind::kGroup] = []() -> EntData* { return new (std::nothrow) GroupClass; };
    table[EntKind::kSymbol] = []() -> EntData* { return new (std::nothrow) SymbolClass; };
    table[EntKind::kCalculation] = []() -> EntData* { return new (std::nothrow) CalculationClass; };
    table[EntKind::kAuxView] = []() -> EntData* { return new (std::nothrow) AuxViewClass; };
    table[EntKind::kAttribute] = []() -> EntData* { return new (std::nothrow) AttributeClass; };
    return table;
  }();
  return factories;
}

// Creates, loads and appends; 100 for a kind whose class is not part of the
// program, so that its record is kept as a generic entity.
short ReadRecordOfClass(ModelStream* stream, short kind, int entityKind) {
  // The range test must come before the lookup, as the kind can come from a damaged file and the
  // array index is not checked.
  if (entityKind < 0 || entityKind >= kKinds) return kRecordFailed;
  const RecordClassFactory factory = Factories()[static_cast<std::size_t>(entityKind)];
  // An empty slot is declined before anything is taken from the stream, which sets it apart from a
  // failure: the record is sound, only its class is absent.
  if (!factory) return kRecordDeclined;
  EntData* entity = factory();
  if (!entity) return kRecordFailed;
  const short status = entity->Load(stream, kind);
  // The conditions run in this order so that only a fully loaded entity reaches the list. After a
  // successful Append the entity stays with the list and must not be deleted here; on every other
  // path this function still owns it and deletes it below.
  if (status == kRecordLoaded && gEntList && gEntList->Append(entity)) return status;
  delete entity;
  // A record that loaded but found no list, or was refused by it, must not be reported as loaded,
  // since the entity is already gone. Any other status from Load, such as a refusal, goes to the
  // caller as it is.
  return status == kRecordLoaded ? kRecordFailed : status;
}

// Lets a reader accept only the kinds of its own group. A kind outside the list fails, even if the
// table has a factory for it, while a listed kind with an empty slot is declined. The list's
// length is deduced from the array, so a kind can be added without changing a count.
template <std::size_t N>
short ReadGroup(ModelStream* stream, short kind, short entityKind, const int (&kinds)[N]) {
  for (int k : kinds)
    if (k == entityKind) return ReadRecordOfClass(stream, kind, entityKind);
  return kRecordFailed;
}

}  // namespace

// From save version 5 on the code packs the kind into the high byte and the subtype into the low
// one: kind 10 with subtype 3 gives 2563, while older versions store plain 10. The subtype has to
// stay within 0 to 255, as 256 would carry into the kind and read back as 11. The entity must not
// be null.
std::int16_t ModelRecordCode(const EntData* entity, short saveVersion) {
  const auto* generic = dynamic_cast<const GenericClass*>(entity);
  // A loaded generic entity has kGeneric in its header, so the kind its record was met under comes
  // from SectionKind instead. Its subtype counts as 0.
  const int kind = generic ? generic->SectionKind() : entity->Header.Kind;
  const int subType = generic ? 0 : entity->Header.SubType;
  if (saveVersion < kSubtypeCodesFrom) return static_cast<std::int16_t>(kind);
  return static_cast<std::int16_t>(kind * 256 + subType);
}

// Tells both code forms apart without knowing the file version: 2563 has the high byte 10, and a
// plain 10 has a high byte of 0, so its low byte is the kind. The unsigned cast matters for kinds
// from 128 up, whose packed codes are negative as 16-bit values; shifting those directly would
// give a negative kind.
int ModelRecordKind(std::int16_t code) {
  const auto bits = static_cast<std::uint16_t>(code);
  const int high = bits >> 8;
  return high != 0 ? high : (bits & 0xFF);
}

// Replaces whatever factory the kind had, and a null factory makes its records declined from then
// on. A kind outside the table is ignored without notice.
void FILE_RegisterRecordClass(int entityKind, RecordClassFactory factory) {
  if (entityKind >= 0 && entityKind < kKinds) Factories()[static_cast<std::size_t>(entityKind)] = factory;
}

short FILE_ReadCurveRecord(ModelStream* stream, short kind, short entityKind) {
  static const int kinds[] = {EntKind::kPoint,  EntKind::kLine,         EntKind::kCircle,
                              EntKind::kConic,  EntKind::kSpline,       EntKind::kEllipse,
                              EntKind::kKernelCurve, EntKind::kBSpline};
  return ReadGroup(stream, kind, entityKind, kinds);
}

short FILE_ReadSurfaceRecord(ModelStream* stream, short kind, short entityKind) {
  static const int kinds[] = {EntKind::kSurface, EntKind::kMesh, EntKind::kPolygon, EntKind::kKernelSurface};
  return ReadGroup(stream, kind, entityKind, kinds);
}

short FILE_ReadSolidRecord(ModelStream* stream, short kind, short entityKind) {
  static const int kinds[] = {EntKind::kSolid};
  return ReadGroup(stream, kind, entityKind, kinds);
}

short FILE_ReadAnnotationRecord(ModelStream* stream, short kind, short entityKind) {
  // Answered ahead of the group test, because ReadGroup reports a kind missing from its list as
  // failed rather than declined.
  if (entityKind == kDeclinedKind) return kRecordDeclined;
  static const int kinds[] = {EntKind::kText,  EntKind::kPicture,   EntKind::kHotButton,  EntKind::kSound,
                              EntKind::kDimension, EntKind::kCalculation};
  return ReadGroup(stream, kind, entityKind, kinds);
}

short FILE_ReadObjectRecord(ModelStream* stream, short kind, short entityKind) {
  // Some kinds listed here, such as kView and kRenderDecal, have no factory in the default table.
  // Until one is registered their records are declined instead of failed.
  static const int kinds[] = {EntKind::kMaterial, EntKind::kSymbol,    EntKind::kGroup,
                              EntKind::kView,     EntKind::kPlane,     EntKind::kLight,
                              EntKind::kUnclassed, EntKind::kAuxView,  EntKind::kRenderProps,
                              EntKind::kModelRenderProps, EntKind::kRenderDecal, EntKind::kHatch,
                              EntKind::kConstraint,   EntKind::kAttribute};
  return ReadGroup(stream, kind, entityKind, kinds);
}

short FILE_ReadGenericRecord(ModelStream* stream, short kind, short sectionKind) {
  // The section kind is handed over at construction because Load sets the header's kind to
  // kGeneric; ModelRecordCode later needs it to write the record under its old code.
  auto* entity = new (std::nothrow) GenericClass(sectionKind);
  if (!entity) return kRecordFailed;
  const short status = entity->Load(stream, kind);
  // The drop notice is given only once the entity is in the list. Unlike ReadRecordOfClass, any
  // other outcome becomes kRecordFailed, since a generic entity is already the fallback for a
  // declined record.
  if (status == kRecordLoaded && gEntList && gEntList->Append(entity)) {
    // Binary files keep such records in every save; the text form's only
    // in text-form saves.
    if (ModelStreamIsText(kind)) NoteLoadDrop(kTextKeptAsText);
    return status;
  }
  delete entity;
  return kRecordFailed;
}
