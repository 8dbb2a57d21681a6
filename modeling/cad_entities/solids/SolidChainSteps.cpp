#include "cad_entities/solids/SolidChainSteps.h"

#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidChain.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

constexpr std::uint32_t kTextStepTitle = 5017;
constexpr std::uint32_t kTextStep = 5018;

void RedrawCurrentList() { DrawAllEntities(1); }
bool GoOn() { return true; }

ChainStepDisplay gDisplay;

void Redraw() { (gDisplay.redraw ? gDisplay.redraw : RedrawCurrentList)(); }
bool Wait() { return (gDisplay.waitForInput ? gDisplay.waitForInput : GoOn)(); }

std::string SolidChainStepsText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

std::string SolidChainStepsNameOf(EntData* e) {
  char buffer[256] = {};
  const char* name = e->GetName(buffer, sizeof buffer);
  return name ? name : "";
}

// Lends the top a copy of the step's body and gives its own back when it
// ends, so that showing a step never costs the top its body (or the kernel
// data it keeps while its body could not be read).
class BorrowedBody {
 public:
  BorrowedBody(SolidClass* top, SolidClass* step) : top_(top) {
    if (top_ == step) return;
    own_ = std::exchange(top_->data.body, nullptr);
    unread_ = top_->data.unreadBody;
    top_->FreeData();
    CopyAcisEntity(step, top_, 0);
    lent_ = true;
  }
  ~BorrowedBody() {
    if (!lent_) return;
    ReleaseAcisEntity(top_);
    top_->data.body = own_;
    top_->data.unreadBody = std::move(unread_);
  }
  BorrowedBody(const BorrowedBody&) = delete;
  BorrowedBody& operator=(const BorrowedBody&) = delete;

 private:
  SolidClass* top_;
  kern::Body* own_ = nullptr;
  std::string unread_;
  bool lent_ = false;
};

}  // namespace

void SetChainStepDisplay(const ChainStepDisplay& display) { gDisplay = display; }

EntData* ShowChainStep(EntData* solid, short ask, bool* goOn) {
  if (goOn) *goOn = true;
  auto* step = dynamic_cast<SolidClass*>(solid);
  auto* top = step ? dynamic_cast<SolidClass*>(FindTopSolid(step, 0, 0)) : nullptr;
  if (!top) return nullptr;
  bool more = true;
  {
    const BorrowedBody lent(top, step);
    // The step is drawn in place of the finished solid.
    const std::uint8_t topMember = top->Header.Member;
    const std::uint8_t stepMember = step->Header.Member;
    top->Header.Member = 1;
    step->Header.Member = 0;
    Redraw();
    if (ask) {
      const std::string message = SolidChainStepsText(kTextStep) + " " + SolidChainStepsNameOf(step);
      ShowMessageBox(kMessageBoxInformation, message.c_str(), SolidChainStepsText(kTextStepTitle).c_str());
      more = Wait();
    }
    top->Header.Member = topMember;
    step->Header.Member = stepMember;
  }
  if (goOn) *goOn = more;
  return top;
}

void StepThroughChain(EntData* entity) {
  EntData* root = entity ? FindRootSolid(entity) : nullptr;
  if (!root || root->Header.Kind != EntKind::kSolid) return;
  std::vector<EntData*> steps{root};
  std::vector<EntData*> chain;
  CollectLinkChain(root, chain);
  steps.insert(steps.end(), chain.begin(), chain.end());
  for (EntData* step : steps) {
    bool goOn = true;
    ShowChainStep(step, 1, &goOn);
    if (!goOn) break;
  }
  Redraw();
}
