#pragma once
// Dividing a body by tool shapes, its attributes carried to the pieces.
#include <BRepAlgoAPI_Splitter.hxx>
#include <TopTools_ListOfShape.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"

namespace kern::detail {

// Runs the splitter on the argument and tools as every division of the
// kernel does: in one thread, fuzzy within the kernel's resolution, stopped
// by Esc; false when it was stopped.
bool RunSplitter(BRepAlgoAPI_Splitter& splitter, const TopoDS_Shape& argument, const TopTools_ListOfShape& tools);

// The source divided where the tools meet it (interruptible, fuzzy within
// the kernel's resolution), as one body of the source's kind with its tag,
// colour and attributes carried; `failure` is the message when the kernel
// cannot divide it.
Outcome DivideByTools(const BodyData& source, const TopTools_ListOfShape& tools, const char* failure, BodyPtr& out);

}  // namespace kern::detail
