/*
 * Carries out the menu commands that switch clipping and the driving state, and passes on those
 * for sketches and materials. Both toggles go through ChangeInGroup, which takes a state type with
 * its getter and setter, records the old state through gUndo and then writes the new one. Restore
 * and Capture are built from the same three arguments, so a replay reads and writes the same
 * layout. Dimension flags and material work are reached through GetEntityMenuServices, whose
 * entries may be null and are tested before use.
 */
#include "cad_entities/core/commands/EntityMenuCommands.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/core/commands/EntityMenuServices.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextGroupDriving = 4927;
constexpr std::uint32_t kTextGroupClip = 4928;
constexpr int kEntityMenuCommandsTextNotAvailable = 6746;

// Copied byte by byte into undo data, so it must stay free of pointers it owns and of members with
// constructors of their own, such as strings.
struct ClipState {
  std::uint8_t clipOn = 0;
  // The whole flag byte, not just the clip bit, so an undo puts back all of it.
  std::uint8_t headerFlags = 0;
  std::int32_t sizeMode = 0;
  std::int32_t clipPlaneIndex = -1;
};

bool GetClip(EntData* entity, ClipState* out) {
  SurfClass* s = AsClipPlaneSurface(entity);
  if (!s) return false;
  *out = {s->ClipOn, s->Header.DisplayFlags, s->GetSizeMode(), s->ClipPlaneIndex};
  return true;
}

void SetClip(EntData* entity, const ClipState& state) {
  SurfClass* s = AsClipPlaneSurface(entity);
  if (!s) return;
  s->ClipOn = state.clipOn;
  s->Header.DisplayFlags = state.headerFlags;
  s->SetSizeMode(state.sizeMode);
  s->ClipPlaneIndex = state.clipPlaneIndex;
}

bool GetDriving(EntData* entity, std::uint16_t* out) {
  const EntityMenuServices& services = GetEntityMenuServices();
  // The flag word is looked up afresh on each read and write, so no pointer to it is kept in the
  // undo data.
  std::uint16_t* flags = services.dimensionFlags ? services.dimensionFlags(entity) : nullptr;
  if (!flags) return false;
  *out = *flags;
  return true;
}

void SetDriving(EntData* entity, const std::uint16_t& state) {
  const EntityMenuServices& services = GetEntityMenuServices();
  if (std::uint16_t* flags = services.dimensionFlags ? services.dimensionFlags(entity) : nullptr) *flags = state;
}

// An entity's state of a plain type kept for undo: a replay swaps the saved
// state with the current one.
template <class State, bool (*GetFn)(EntData*, State*), void (*SetFn)(EntData*, const State&)>
bool Capture(EntData* entity, void** data, int* length) {
  State state;
  if (!GetFn(entity, &state)) return false;
  // The block passes to the caller on success; on failure the out values are left untouched.
  void* block = MemAlloc(static_cast<int>(sizeof state), kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, &state, sizeof state);
  *data = block;
  *length = static_cast<int>(sizeof state);
  return true;
}

template <class State, bool (*GetFn)(EntData*, State*), void (*SetFn)(EntData*, const State&)>
void Restore(EntData* entity, void* data, int length) {
  // Refuses data of another size, which could not hold this state.
  if (length != static_cast<int>(sizeof(State))) return;
  State state;
  std::memcpy(&state, data, sizeof state);
  SetFn(entity, state);
}

// Records the state and changes it inside one named undo group; without an
// undo manager the change is made all the same.
template <class State, bool (*GetFn)(EntData*, State*), void (*SetFn)(EntData*, const State&), class Change>
bool ChangeInGroup(EntData* entity, std::uint32_t groupText, Change change) {
  State before;
  // Read before the group is opened, so an entity without this state leaves no empty group behind.
  if (!GetFn(entity, &before)) return false;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(groupText).c_str(), 1);
  if (grouped)
    gUndo->RecordCustom(entity, &before, static_cast<int>(sizeof before), Restore<State, GetFn, SetFn>, nullptr,
                        Capture<State, GetFn, SetFn>);
  State after = before;
  change(after);
  SetFn(entity, after);
  if (grouped) gUndo->CloseGroup();
  return true;
}

void NotAvailable(const char* what) {
  ShowStatusText(1, kEntityMenuCommandsTextNotAvailable);
  Log::Warning(std::string(what) + " is not available yet.");
}

}  // namespace

bool ToggleClipping(EntData* surface) {
  return ChangeInGroup<ClipState, GetClip, SetClip>(surface, kTextGroupClip, [](ClipState& s) {
    // With size mode 0 and plane index 3, switching on gives mode 1 and index -1 and sets the
    // header bit. Switching off again clears clipOn alone: the bit and mode 1 stay, and the index
    // is -1 once more.
    s.clipOn = s.clipOn ? 0 : 1;
    if (s.clipOn) s.headerFlags = static_cast<std::uint8_t>(s.headerFlags | kClipHeaderBit);
    s.clipPlaneIndex = -1;
    if (s.sizeMode == 0 && s.clipOn) s.sizeMode = 1;
  });
}

bool ToggleDrivingState(EntData* dimension) {
  if (!dimension || dimension->Header.Kind != EntKind::kDimension) return false;
  // The exclusive or turns over the driving bit and keeps the other bits of the word.
  return ChangeInGroup<std::uint16_t, GetDriving, SetDriving>(
      dimension, kTextGroupDriving, [](std::uint16_t& flags) { flags ^= kDimensionDrivingBit; });
}

bool EditSketchFromMenu(EntData* sketch) { return sketch && EditSketchOf(sketch); }

bool AddMaterialToLibrary(EntData* record) {
  if (!record) return false;
  const EntityMenuServices& services = GetEntityMenuServices();
  // A missing service is reported in the status line and the log and answers false, as in
  // EditEntityMaterial.
  if (!services.addMaterialToLibrary) {
    NotAvailable("The material library");
    return false;
  }
  return services.addMaterialToLibrary(record);
}

bool EditEntityMaterial(EntData* entity) {
  if (!entity) return false;
  const EntityMenuServices& services = GetEntityMenuServices();
  if (!services.editEntityMaterial) {
    NotAvailable("Material editing");
    return false;
  }
  return services.editEntityMaterial(entity);
}
