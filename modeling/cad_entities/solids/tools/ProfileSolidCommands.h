#pragma once
// The commands of the profile solids: each code runs its tool, found on the
// palette item that sends the code ("SolProf:" or "SolMisc:"), so a tool
// installed with SetSolidTool is reached by its code as well. A code without
// a tool, or unknown, waits for the next tool choice.
#include <cstdint>
#include <optional>

#include "cad_entities/solids/tools/SolidDispatch.h"

struct ProfileCommandItem {
  SolidFamily family;
  short item;
};
// The palette item of a command code; none for an unknown code.
std::optional<ProfileCommandItem> ProfileCommandItemOf(short code);
// Clears gExtrudeSolid, then runs the code's tool until it returns.
void ProfileSolid_RunCommand(short code);
