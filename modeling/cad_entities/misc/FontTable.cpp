#include "cad_entities/misc/FontTable.h"

namespace FontTable {

short IdOfName(const std::string&) { return -1; }

std::string NameOfId(short) { return {}; }

}  // namespace FontTable
