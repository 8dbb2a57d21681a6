/*
 * Declares a binary and a text pair of stream functions, each carrying the same list of StoredBody
 * and one units value, with an Outcome returned by the readers alone.
 */
#pragma once
// The two forms of kernel data.
#include <istream>
#include <ostream>
#include <vector>

#include "kernel/src/StoredBody.h"

namespace kern::detail {

void WriteBinary(const std::vector<StoredBody>& bodies, double units, std::ostream& out);
Outcome ReadBinary(std::istream& in, std::vector<StoredBody>& bodies, double& units);

void WriteText(const std::vector<StoredBody>& bodies, double units, std::ostream& out);
Outcome ReadText(std::istream& in, std::vector<StoredBody>& bodies, double& units);

}  // namespace kern::detail
