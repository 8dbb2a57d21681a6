#pragma once
// Checking and completing a received OpenFileRecord.
#include <cstddef>

namespace plat::detail {

// Terminates both parts of the 518-byte block, makes the path canonical and
// writes it back (folder part ending with '/'). False when the record does not
// name an existing regular file or the canonical path does not fit.
bool CanonicalizeOpenFileRecord(char* block);

}  // namespace plat::detail
