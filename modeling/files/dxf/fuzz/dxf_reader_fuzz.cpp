// Fuzz target of the drawing database: each input is read as a DXF file's
// text; what is read is walked as the import walks it (tables, blocks,
// entities with their values and sub-entities, explodes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/dxf/OdDbDatabase.h"

namespace {

std::size_t Walk(const OdDbDatabase& db, const OdDbEntity& entity) {
  std::size_t n = entity.values().size() + entity.layer().size() + entity.linetype().size();
  n += static_cast<std::size_t>(entity.color().red());
  for (const auto& sub : entity.subEntities()) n += Walk(db, *sub);
  std::vector<std::unique_ptr<OdDbEntity>> pieces;
  if (entity.explode(db, pieces))
    for (const auto& piece : pieces) n += piece->values().size();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto db = OdDbDatabase::readText(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t n = static_cast<std::size_t>(db->getINSUNITS() & 0xFF);
    for (const auto& lt : db->linetypes())
      for (int i = 0; i < lt->numDashes(); ++i) n += static_cast<std::size_t>(lt->dashLengthAt(i) != 0) + lt->textAt(i).size();
    for (const auto& layer : db->layers()) n += layer->linetypeName().size() + static_cast<std::size_t>(layer->isOff());
    for (const auto& block : db->blocks())
      for (const auto& entity : block->entities()) n += Walk(*db, *entity);
    if (n == 0xFFFFFFFF) __builtin_trap();
  } catch (const OdError&) {
  }
  return 0;
}
