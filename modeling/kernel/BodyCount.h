#pragma once
// How many kernel bodies exist at this moment, for checks that a step frees
// every body it replaces.
#include <cstddef>

namespace kern {

std::size_t LiveBodyCount();

}  // namespace kern
