#pragma once
// Runs modelling-library work so that no exception leaves the kernel layer,
// and no fault of the processor inside it ends the program.
#include <Standard_Failure.hxx>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "kernel/Outcome.h"
#include "kernel/src/FaultTrap.h"

namespace kern::detail {

Outcome FromFailure(const Standard_Failure& failure);
// The failure of work a fault ended.
Outcome FromFault(int signal);

template <class Work>
Outcome Guard(Work&& work) noexcept {
  FaultScope scope;
  if (scope.Outermost() && sigsetjmp(scope.jump, 0) != 0) return FromFault(scope.signal);
  try {
    return std::forward<Work>(work)();
  } catch (const Standard_Failure& failure) {
    return FromFailure(failure);
  } catch (const std::bad_alloc&) {
    return Fail(err::OutOfMemory);
  } catch (const std::exception& e) {
    return Fail(err::Failed, e.what());
  } catch (...) {
    return Fail(err::Failed);
  }
}

}  // namespace kern::detail
