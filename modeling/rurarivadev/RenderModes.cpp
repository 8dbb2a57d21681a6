// The named render modes of the render dialogs, the progressive-display
// switch and the hooks a render uses.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/AsciiCase.h"
#include "base/FileTables.h"
#include "base/IString.h"
#include "base/IniFile.h"
#include "rurarivadev/RenderExecution.h"

// Held in memory only. RND2_ReadShowProgress and RND2_WriteShowProgress work on the settings file
// and leave this variable alone, so their caller has to carry the value across.
std::int16_t gRenderShowProgress = 0;

namespace {

constexpr char kDialogSection[] = "Rurarivadev";
constexpr char kShowProgressKey[] = "ShowProgress";

struct ModeName {
  std::int32_t id;
  std::uint32_t textId;  // 0: the fixed name
  std::string name;
};

// The walkers follow this order. The ids have gaps and are not sorted (15 stands before 14), so an
// id cannot serve as an index.
ModeName gModes[] = {
    {1, 2916, {}}, {2, 2917, {}}, {3, 2918, {}},  {4, 4435, {}}, {5, 4436, {}},
    {6, 2919, {}}, {11, 4699, {}}, {12, 4698, {}}, {15, 0, {}},   {14, 6037, {}},
};
constexpr int kModeCount = sizeof gModes / sizeof gModes[0];
bool gModesFilled = false;

// The id is written even without a buffer. A name that is too long is cut to size - 1 bytes and
// terminated: a size of 8 turns "Photorealistic" into "Photore".
const char* CopyName(const ModeName& mode, std::int32_t* id, char* buffer, std::size_t size) {
  if (id) *id = mode.id;
  if (!buffer || size == 0) return mode.name.c_str();
  const std::size_t length = std::min(mode.name.size(), size - 1);
  std::memcpy(buffer, mode.name.data(), length);
  buffer[length] = '\0';
  return buffer;
}

RenderExecutionHooks gHooks;

}  // namespace

std::int16_t RND2_GetRenderFlag() { return gRenderShowProgress; }
void RND2_SetRenderFlag(std::int16_t value) { gRenderShowProgress = value; }

int RND2_RenderSystemVersion() { return kRenderSystemVersionWithProgressSwitch; }

std::int16_t RND2_ReadShowProgress() {
  const IniFile ini(FILE_GetFilePath(2, 1), false);
  return ini.GetBool(kDialogSection, kShowProgressKey, false) ? 1 : 0;
}

void RND2_WriteShowProgress(std::int16_t on) {
  IniFile ini(FILE_GetFilePath(2, 1));
  ini.SetBool(kDialogSection, kShowProgressKey, on != 0);
}

// The hooks are copied and replace the earlier set as a whole, so the caller's struct need not
// outlive the call.
void SetRenderExecutionHooks(const RenderExecutionHooks& hooks) { gHooks = hooks; }
const RenderExecutionHooks& GetRenderExecutionHooks() { return gHooks; }

void RND2_FillRenderModeNames() {
  if (gModesFilled) return;
  for (ModeName& mode : gModes) {
    if (mode.textId == 0) {
      mode.name = "Photorealistic";
      continue;
    }
    const LocalString text(mode.textId);
    // A null text has to become "", since assigning a null pointer to a std::string is undefined.
    mode.name = text.c_str() ? text.c_str() : "";
  }
  // A table without texts is read again once texts are there.
  gModesFilled = !gModes[0].name.empty();
}

const char* RND2_FirstRenderModeName(int* index, std::int32_t* id, char* buffer, std::size_t size) {
  if (!index) return nullptr;
  *index = 0;
  RND2_FillRenderModeNames();
  return CopyName(gModes[0], id, buffer, size);
}

const char* RND2_NextRenderModeName(int* index, std::int32_t* id, char* buffer, std::size_t size) {
  // Tested before the step, so the index stays on the last entry when the walk ends and a further
  // call gives null again. With ten modes, index 9 fails because 9 + 1 >= 10.
  if (!index || *index < 0 || *index + 1 >= kModeCount) return nullptr;
  ++*index;
  RND2_FillRenderModeNames();
  return CopyName(gModes[*index], id, buffer, size);
}

const char* RND2_GetRenderModeName(std::int32_t id, char* buffer, std::size_t size) {
  RND2_FillRenderModeNames();
  for (const ModeName& mode : gModes)
    if (mode.id == id) return CopyName(mode, nullptr, buffer, size);
  return nullptr;
}

std::int32_t RND2_GetRenderModeId(const char* name) {
  if (!name) return 0;
  RND2_FillRenderModeNames();
  // Entries whose text was not found are passed over, so an empty name cannot match one of them.
  // The first match in table order wins, and 0 is free to mean no match because no mode has that
  // id.
  for (const ModeName& mode : gModes)
    if (!mode.name.empty() && AsciiCompareNoCase(mode.name, name) == 0) return mode.id;
  return 0;
}
