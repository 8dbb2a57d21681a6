#pragma once
// The progress indicator through which the modelling library asks whether
// the user wants to stop.
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>

#include "kernel/src/HeldStop.h"

namespace kern::detail {

class InterruptIndicator : public Message_ProgressIndicator {
 public:
  InterruptIndicator() = default;
  // A measure's (a check, a boolean on a construction's own pieces): asked
  // only where its construction says it was interrupted (MeasuringStops).
  explicit InterruptIndicator(bool measuring) : measuring_(measuring) {}
  Standard_Boolean UserBreak() override {
    if (broken_) return Standard_True;
    broken_ = measuring_ ? MeasuringStops() : UserStops();
    return broken_ ? Standard_True : Standard_False;
  }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
  bool Broken() const { return broken_; }

 private:
  bool measuring_ = false;
  bool broken_ = false;
};

}  // namespace kern::detail
