#pragma once
// What the exchange readers share once a file was read and transferred.
#include <XSControl_Reader.hxx>

#include <vector>

#include "kernel/Body.h"

namespace kern::detail {

// The reader's shapes (mended first when repair is set) as bodies: one per
// solid and one for whatever else the file held; empty when it held nothing.
std::vector<BodyPtr> BodiesOfReader(XSControl_Reader& reader, bool repair);

}  // namespace kern::detail
