// The interactive form of the work-plane tools' input: points from the
// drawing window's tool input, faces from one run of the pick loop and values
// from the number prompt. Each shows its prompt on the status line and gives
// back the message it replaced.
#include <string>
#include <vector>

#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kPromptKept = 1;
constexpr std::uint32_t kFaceSubPicks = 0x4;

class StatusPrompt {
 public:
  explicit StatusPrompt(const char* prompt) : kept_(LastStatusMessage() ? LastStatusMessage() : "") {
    ShowStatusMessage(kPromptKept, 0, prompt ? prompt : "");
  }
  ~StatusPrompt() { ShowStatusMessage(kPromptKept, 0, kept_.c_str()); }
  StatusPrompt(const StatusPrompt&) = delete;
  StatusPrompt& operator=(const StatusPrompt&) = delete;

 private:
  std::string kept_;
};

class InteractivePlaneInput : public PlaneToolInput {
 public:
  bool GetPoints(const char* prompt, int count, Pt3D* points) override {
    StatusPrompt shown(prompt);
    InputEvent input;
    input.Init(static_cast<short>(count), static_cast<short>(count));
    input.GetInputEvent(kInputUntilMinimum);
    const bool read = !ToolChanged && input.count >= count;
    if (read)
      for (int i = 0; i < count; ++i) points[i] = input.GetPt(i);
    input.Destroy();
    return read;
  }

  // Faces carry their id, the picked point and the face parameters; curves
  // their picked point.
  bool PickItems(const char* prompt, std::vector<PlanePickItem>* items) override {
    if (!gSelect) return false;
    StatusPrompt shown(prompt);
    SelectRequest request = gCurrentRequest;
    request.PickFlags = kFaceSubPicks;
    const bool picked = gSelect->SelectEntities(request, 1, 0) != 0 && !ToolChanged;
    items->clear();
    if (!picked) return false;
    for (const PickRecord& record : gSelect->SelList())
      items->push_back({record.Entity, record.FirstHit(), record.HitPoints[0], record.HitParams[0],
                        record.HitParams[1]});
    return true;
  }

  bool AskValue(const char* prompt, double* value) override { return WaitButtonUp(prompt, value) != 0; }
};

}  // namespace

void InstallPlaneToolInput() {
  static InteractivePlaneInput input;
  SetPlaneToolInput(&input);
}
