/*
 * Finds, creates and names the planes kept in the entity list, and makes one of them the current
 * work plane. The lookups for the global, the custom and a named plane all go through
 * FindStoredPlane, which scans gEntList and appends a new plane when asked to. SetCurrentFrom
 * copies the stored plane into gWorkPlane instead of pointing at it, then tells the installed hook
 * what is shown.
 */
#include <cstdio>
#include <new>

#include "base/IString.h"
#include "base/StrUtils.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"

namespace {

WorkPlaneShownFn gWorkPlaneShownHook = nullptr;

constexpr std::uint32_t kTextPlaneStem = 4666;
constexpr std::uint32_t kTextGlobalPlane = 4667;
constexpr std::uint32_t kTextCustomPlane = 4668;
constexpr int kMaxGeneratedNames = 99;

// One criterion decides, along with the subtype: an id of 1 or more, else the name without regard
// to case, else the subtype alone. With id 7 and name "A", a plane named "A" whose id is 3 does
// not match.
bool Matches(CPClass* plane, const char* name, std::uint8_t subType, std::int32_t id) {
  const bool anySub = subType == PlaneSubType::kAny;
  if (id >= 1) return plane->Header.EntityId == id && (anySub || plane->Header.SubType == subType);
  if (name) {
    char own[256] = {};
    plane->GetName(own, sizeof own);
    return StrEqualNoCaseN(own, name, 0x7fff) && (anySub || plane->Header.SubType == subType);
  }
  return plane->Header.SubType == subType;
}

// The name of a system plane, or null when the texts are missing.
const char* PlaneText(std::uint32_t id, char* buffer, int size) {
  const LocalString text(id);
  if (!text.c_str() || !*text.c_str()) return nullptr;
  StrCopyN(buffer, text.c_str(), size);
  return buffer;
}

}  // namespace

CPClass* FindStoredPlane(const char* name, std::uint8_t subType, std::int32_t id, bool create) {
  if (!name && subType == PlaneSubType::kAny && id <= 0) return nullptr;
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (!entity || entity->Header.Kind != EntKind::kPlane) continue;
      auto* plane = static_cast<CPClass*>(entity);
      if (Matches(plane, name, subType, id)) return plane;
    }
  }
  if (!create || !gEntList) return nullptr;
  auto* plane = new (std::nothrow)
      CPClass(subType == PlaneSubType::kAny ? PlaneSubType::kNamed : subType);
  if (!plane) return nullptr;
  plane->SetName(name ? name : NextFreePlaneName());
  gEntList->Append(plane);
  return plane;
}

// The answer lies in a static buffer that the next call overwrites. Numbers 01 to 99 are tried in
// turn, so with 01 and 03 taken the answer ends in 02; null when all 99 are in use.
const char* NextFreePlaneName() {
  static char name[300];
  const LocalString stem(kTextPlaneStem);
  for (int i = 1; i <= kMaxGeneratedNames; ++i) {
    std::snprintf(name, sizeof name, "%s%02d", stem.c_str() ? stem.c_str() : "", i);
    if (!FindStoredPlane(name, PlaneSubType::kAny, 0, false)) return name;
  }
  return nullptr;
}

CPClass* GetGlobalPlane(bool create) {
  char buffer[256];
  // If the language text is missing the name is null, and the search goes by the subtype alone.
  return FindStoredPlane(PlaneText(kTextGlobalPlane, buffer, sizeof buffer), PlaneSubType::kGlobal, 0, create);
}

CPClass* GetCustomPlane(bool create) {
  char buffer[256];
  return FindStoredPlane(PlaneText(kTextCustomPlane, buffer, sizeof buffer), PlaneSubType::kCustom, 0, create);
}

CPClass* FindNamedPlane(const char* name, bool create) {
  return FindStoredPlane(name, PlaneSubType::kNamed, 0, create);
}

void CPClass::SetCurrentFrom(CPClass* plane, bool redraw) {
  if (!plane) plane = GetGlobalPlane(false);
  if (!plane || !gWorkPlane) return;
  if (plane != gWorkPlane) {
    // The display mode belongs to the current plane and not to the stored one, so it is kept
    // across the copy.
    const std::uint8_t display = gWorkPlane->DisplayMode;
    gWorkPlane->CopyFrame(plane);
    gWorkPlane->Header.EntityId = plane->Header.EntityId;
    gWorkPlane->Header.SubType = plane->Header.SubType;
    gWorkPlane->DisplayMode = display;
  }
  const std::uint8_t sub = gWorkPlane->Header.SubType;
  const short indicator = sub == PlaneSubType::kGlobal ? 1 : sub == PlaneSubType::kCustom ? 0 : 2;
  gWorkPlane->UpdateDisplayFrame();
  if (gWorkPlaneShownHook) gWorkPlaneShownHook(indicator, redraw);
}

void SetWorkPlaneShownHook(WorkPlaneShownFn hook) { gWorkPlaneShownHook = hook; }
