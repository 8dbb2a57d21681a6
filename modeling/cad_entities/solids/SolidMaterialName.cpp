/*
 * Looks up a solid's material name and category in one process-wide table, which is reloaded when
 * the stamp of its file differs from the stamp at the last load.
 */
#include "cad_entities/solids/SolidMaterialName.h"

#include <filesystem>
#include <system_error>

#include "base/MaterialDB.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidClass.h"

namespace {

// What the table was loaded from, to tell when the file has changed.
struct FileStamp {
  std::string path;
  std::filesystem::file_time_type time{};
  std::uintmax_t size = 0;
  std::uint32_t generation = 0;
  bool exists = false;
  // Compares all five members, so a change in any one of them triggers a reload.
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  stamp.path = path;
  stamp.generation = MaterialFileGeneration();
  std::error_code error;
  stamp.exists = std::filesystem::is_regular_file(path, error);
  // A missing file keeps the default time and size, so repeated lookups without a file compare
  // equal and don't reload.
  if (stamp.exists) {
    stamp.time = std::filesystem::last_write_time(path, error);
    stamp.size = std::filesystem::file_size(path, error);
  }
  return stamp;
}

const zolMaterialDB& ProcessTable() {
  static zolMaterialDB table;
  static FileStamp loaded;
  static bool once = false;
  const FileStamp now = StampOf(MaterialFilePath());
  // The flag forces the first load whatever the stamp holds.
  if (!once || !(now == loaded)) {
    table.Load(now.exists ? now.path : std::string());
    loaded = now;
    once = true;
  }
  return table;
}

}  // namespace

SolidClass* MaterialSolidOf(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kSolid) return nullptr;
  EntData* holder = GetDrawingSolid(entity, 0);
  // Both choices have the solid kind by now, which the cast below depends on.
  if (!holder || holder->Header.Kind != EntKind::kSolid) holder = entity;
  return static_cast<SolidClass*>(holder);
}

bool GetEntityMaterialName(EntData* entity, std::string* name, std::string* category) {
  // Cleared before any return; either pointer may be null.
  if (name) name->clear();
  if (category) category->clear();
  const SolidClass* solid = MaterialSolidOf(entity);
  if (!solid) return false;
  const MaterialRecord* record = ProcessTable().FindById(solid->GetMaterialIndex());
  if (!record) return false;
  if (name) *name = record->GetName();
  if (category) *category = record->GetCategory();
  return true;
}
