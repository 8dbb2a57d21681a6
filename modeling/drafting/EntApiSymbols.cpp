// Groups and symbols through the entity-building interface.
#include "drafting/EntApiSymbols.h"

#include <cstring>
#include <new>

#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/SymbolClass.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Both tests are needed: instances are SymbolClass objects too and differ from definitions in
// their subtype.
bool IsDefinition(const EntData* e) {
  return e && e->Header.Kind == EntKind::kSymbol && e->Header.SubType == SymbolSubtype::kDefinition;
}

}  // namespace

namespace EntApi {

// The output is nulled before anything can fail, so a refused call leaves no stale pointer behind.
EntApiStatus NewGroup(const char* name, EntData** out) {
  if (out) *out = nullptr;
  if (!out) return kRefused;
  auto* group = new (std::nothrow) GroupClass;
  if (!group) return kRefused;
  group->Header.SetSubType(1);
  if (name) std::strncpy(group->GroupName, name, GroupClass::kNameSize - 1);
  *out = group;
  return kDone;
}

// Membership is the link plus two header fields. ParentSubType is a copy taken now, so a later
// change of the group's subtype does not reach members already linked.
EntApiStatus LinkToParent(EntData* member, EntData* group) {
  if (!member || !group) return kRefused;
  LINK_AddLink(member, group, LINK_GROUP, 0, 1);
  member->Header.ParentSubType = group->Header.SubType;
  member->Header.Member = 1;
  return kDone;
}

EntApiStatus LinkMembersToParent(const std::vector<EntData*>& members, EntData* group) {
  if (!group) return kRefused;
  LINK_AddLinksTo(members, group, LINK_GROUP, 1);
  for (EntData* member : members) {
    // The links are made in one call above; this pass only marks headers, and passes over null
    // entries and the group itself so that it never becomes its own member.
    if (!member || member == group) continue;
    member->Header.ParentSubType = group->Header.SubType;
    member->Header.Member = 1;
  }
  return kDone;
}

EntApiStatus NewSymbol(const Pt3D* basePoint, const char* name, EntData** out) {
  if (out) *out = nullptr;
  if (!basePoint || !out) return kRefused;
  auto* symbol = new (std::nothrow) SymbolClass;
  if (!symbol) return kRefused;
  symbol->SetNameOrDefault(name);
  symbol->AssignPoints(basePoint, 1);
  symbol->Header.SetSubType(SymbolSubtype::kDefinition);
  symbol->Header.Member = 1;
  symbol->Header.LayerId = GetSymbolConLayer();
  // Regenerated last, once the name, base point, subtype and layer are in place.
  symbol->Regenerate();
  *out = symbol;
  return kDone;
}

// Unlike LinkToParent, this leaves the member's ParentSubType as it was.
EntApiStatus AddToSymbol(EntData* definition, EntData* member) {
  if (!definition || !member) return kRefused;
  LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
  member->Header.Member = 1;
  return kDone;
}

// The cast accepts any symbol, an instance as well as a definition. A length of zero or less
// leaves the buffer untouched and still succeeds; otherwise the name is cut to fit, so length 5
// turns VALVE into VALV.
EntApiStatus GetSymbolInfo(EntData* definition, Pt3D* basePoint, char* buffer, std::int16_t length) {
  auto* symbol = dynamic_cast<SymbolClass*>(definition);
  if (!symbol || !basePoint || !buffer) return kRefused;
  *basePoint = symbol->Pts && symbol->NumDefPts > 0 ? symbol->Pts[0] : Pt3D{};
  if (length > 0) {
    std::strncpy(buffer, symbol->SymbolName(), static_cast<std::size_t>(length - 1));
    buffer[length - 1] = '\0';
  }
  return kDone;
}

EntData* FindSymbolDef(const char* name, zolList* list) {
  if (!name || !list) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    auto* symbol = dynamic_cast<SymbolClass*>(static_cast<EntData*>(list->Get(i)));
    // The comparison is case-sensitive and stops after kNameSize characters. With duplicate names
    // the earliest in the list wins.
    if (IsDefinition(symbol) && std::strncmp(symbol->SymbolName(), name, SymbolClass::kNameSize) == 0) return symbol;
  }
  return nullptr;
}

EntApiStatus GetSymbolDef(const char* name, EntData** out, zolList* list) {
  EntData* found = FindSymbolDef(name, list);
  if (out) *out = found;
  return found ? kDone : kRefused;
}

EntApiStatus PlaceSymbol(const char* name, const Pt3D* position, const Pt3D* scale, double angle, EntData** out,
                         zolList* definitions) {
  return PlaceSymbolTurned(name, position, scale, Pt3D{0, 0, angle}, out, definitions);
}

EntApiStatus PlaceSymbolTurned(const char* name, const Pt3D* position, const Pt3D* scale, const Pt3D& angles,
                               EntData** out, zolList* definitions) {
  if (out) *out = nullptr;
  if (!position || !out) return kRefused;
  EntData* definition = FindSymbolDef(name, definitions);
  // One full turn is added to a negative angle: -pi/2 gives -90 + 360 = 270. Angles of a turn or
  // more are not reduced, so 3 pi stays 540.
  const auto degrees = [](double angle) {
    return angle < 0 ? angle * kDegreesPerRadian + 360 : angle * kDegreesPerRadian;
  };
  Pt3D s = scale ? *scale : Pt3D{1, 1, 1};
  if (s.x == 0) s.x = 1.0;
  if (s.y == 0) s.y = 1.0;
  // A z taken from y mirrors with y, not on its own.
  const bool zFromY = s.z == 0;
  // This must come after a zero y has become 1 and before the signs are removed. Scale (2, -3, 0)
  // gives z = -3, ends as (2, 3, 3) and keeps mirror code 2.
  if (zFromY) s.z = s.y;
  std::uint8_t mirror = 0;
  if (s.x < 0) {
    s.x = -s.x;
    mirror = 1;
  }
  if (s.y < 0) {
    s.y = -s.y;
    mirror = 2;
  }
  if (s.z < 0) {
    s.z = -s.z;
    if (!zFromY) mirror = 3;
  }
  auto* instance = new (std::nothrow) SymbolClass;
  if (!instance) return kRefused;
  instance->Header.SetSubType(SymbolSubtype::kInstance);
  // The definition is the first argument here and the instance the second, whereas AddToSymbol
  // passes the definition second.
  if (definition) LINK_AddLink(definition, instance, LINK_INSTANCE, 0, 1);
  instance->AssignPoints(position, 1);
  instance->Data.Rotation = Pt3D{degrees(angles.x), degrees(angles.y), degrees(angles.z)};
  instance->Data.ScaleVector = s;
  instance->Data.MirrorCode = mirror;
  // The link, position, rotation, scale and mirror code are all set before the instance is
  // regenerated; a new property that affects its shape belongs above this call.
  instance->Regenerate();
  // An instance of a definition not yet read keeps the name to be resolved.
  if (!definition && name) instance->SetSymbolName(name);
  *out = instance;
  return kDone;
}

}  // namespace EntApi
