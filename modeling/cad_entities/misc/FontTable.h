#pragma once
// The list of fonts that texts can use. It is filled from the system's font
// families once the windowing layer provides them; until then it is empty and
// every lookup answers "not found".
#include <string>

namespace FontTable {

// Font id of a face name, or -1 when the table has no such font.
short IdOfName(const std::string& name);
// Face name of a font id; empty when no entry has the id.
std::string NameOfId(short id);

}  // namespace FontTable
