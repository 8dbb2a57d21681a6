#include "cad_entities/solids/tools/ProfileSolidCommands.h"

#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

struct CommandRow {
  short code;
  ProfileCommandItem where;
};

// Lathe, extrude, sweep, sweep along two rails, cutout, add, pipe, thin
// solid (an item without a button), then thicken, loft, rib and lip.
constexpr CommandRow kCommands[] = {
    {8, {SolidFamily::Profiles, 0}},   {9, {SolidFamily::Profiles, 1}},   {10, {SolidFamily::Profiles, 2}},
    {15, {SolidFamily::Profiles, 3}},  {21, {SolidFamily::Profiles, 4}},  {22, {SolidFamily::Profiles, 5}},
    {11, {SolidFamily::Profiles, 7}},  {40, {SolidFamily::Profiles, 8}},  {41, {SolidFamily::Utilities, 6}},
    {12, {SolidFamily::Utilities, 7}}, {13, {SolidFamily::Utilities, 8}}, {14, {SolidFamily::Utilities, 9}},
};

}  // namespace

std::optional<ProfileCommandItem> ProfileCommandItemOf(short code) {
  for (const CommandRow& row : kCommands)
    if (row.code == code) return row.where;
  return std::nullopt;
}

void ProfileSolid_RunCommand(short code) {
  gExtrudeSolid = nullptr;
  const std::optional<ProfileCommandItem> where = ProfileCommandItemOf(code);
  const SolidToolFn tool = where ? SolidToolFor(where->family, where->item) : nullptr;
  if (tool)
    tool();
  else
    WaitForToolChange();
}
