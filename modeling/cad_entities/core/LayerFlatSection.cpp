#include <string>

#include "base/LoadNotices.h"
#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerTexts.h"
#include "cad_entities/core/OldLayerTable.h"

namespace {
constexpr int kPathSize = 1024;
}  // namespace

short LayerClass::PrepareFlatSave() {
  delete gOldLayerTable;
  gOldLayerTable = new OldLayerTable;
  OldLayerTable& table = *gOldLayerTable;
  int slot = 0;
  for (LayerId id = FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer;
       id = NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
    if (GetLayerKind(id) != kLayerKindUser) {
      table.slots.Add(id, kFlatSystemLayerId);
      continue;
    }
    table.slots.Add(id, static_cast<std::uint16_t>(slot));
    if (IsInCurrentLayer(id)) table.currentSlot = static_cast<std::int16_t>(slot);
    if (slot >= kLastSharedSlot) continue;
    const auto s = static_cast<size_t>(slot);
    table.shown[s] = IsLayerShown(id) ? 1 : 0;
    table.free[s] = 0;
    table.present[s] = 1;
    table.locked[s] = IsLayerLocked(id) ? 1 : 0;
    int index = kNoColorIndex;
    if (IsLayerColorSet(id)) GetLayerColorIndex(id, &index);
    table.color[s] = static_cast<std::uint8_t>(index);
    char path[kPathSize];
    table.names[s] = GetLayerPath(id, path, sizeof path, '\\');
    ++slot;
  }
  SlotEntityLayers(table);
  return 1;
}

short LayerClass::WriteFlatSave(ModelStream* file, short kind) {
  if (!gOldLayerTable) {
    Beep(0);
    return 0;
  }
  const short result = WriteOldLayerTable(*gOldLayerTable, file, kind);
  RestoreEntityLayers(*gOldLayerTable);
  delete gOldLayerTable;
  gOldLayerTable = nullptr;
  return result;
}

bool LayerClass::ReadFlatTable(ModelStream* file, short kind, LayerId parent, IdMapper& mapper, int* outCurrent) {
  OldLayerTable table;
  if (!ReadOldLayerTable(table, file, kind)) return false;
  *outCurrent = table.currentSlot;
  bool result = false;
  for (int slot = 0; slot < kFlatSlots; ++slot) {
    const auto s = static_cast<size_t>(slot);
    if (table.present[s] == 0) continue;
    const char* name = table.names[s].empty() ? nullptr : table.names[s].c_str();
    LayerId id = kNoLayer;
    if (parent == kRootLayer) id = FindLayerByNameEx(name, kAllLayerKinds, true, kNoLayer);
    if (id == kNoLayer)
      id = NewLayer(slot == kSystemSlot ? kLayerKindSystem : kLayerKindUser, name, parent, false, false, nullptr, 0);
    if (id == kNoLayer) {
      const std::string what = name ? name : "#" + std::to_string(slot);
      Log::Warning("A layer of the file could not be added: " + what);
      NoteLoadDrop(kTextLayerNotAdded, what);
      continue;
    }
    SetLayerState(id, table.shown[s] != 0, LAYER_SHOWN);
    SetLayerState(id, table.locked[s] != 0, LAYER_LOCKED);
    SetLayerColorIndex(id, table.color[s]);
    result = mapper.Add(static_cast<std::uint16_t>(slot), id);
  }
  return result;
}
