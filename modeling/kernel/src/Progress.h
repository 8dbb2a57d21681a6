#pragma once
// The progress indicator through which the modelling library asks whether
// the user wants to stop.
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>

#include "kernel/Interrupt.h"

namespace kern::detail {

class InterruptIndicator : public Message_ProgressIndicator {
 public:
  Standard_Boolean UserBreak() override {
    if (broken_) return Standard_True;
    const InterruptCheck check = GetInterruptCheck();
    broken_ = check != nullptr && check();
    return broken_ ? Standard_True : Standard_False;
  }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
  bool Broken() const { return broken_; }

 private:
  bool broken_ = false;
};

}  // namespace kern::detail
