#pragma once
// Runs modelling-library work so that no exception leaves the kernel layer.
#include <Standard_Failure.hxx>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "kernel/Outcome.h"

namespace kern::detail {

Outcome FromFailure(const Standard_Failure& failure);

template <class Work>
Outcome Guard(Work&& work) noexcept {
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
