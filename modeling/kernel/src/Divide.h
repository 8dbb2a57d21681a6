#pragma once
// Dividing a body by tool shapes, its attributes carried to the pieces.
#include <TopTools_ListOfShape.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

// The source divided where the tools meet it (interruptible, fuzzy within
// the kernel's resolution), as one body of the source's kind with its tag,
// colour and attributes carried; `failure` is the message when the kernel
// cannot divide it.
Outcome DivideByTools(const BodyData& source, const TopTools_ListOfShape& tools, const char* failure, BodyPtr& out);

}  // namespace kern::detail
