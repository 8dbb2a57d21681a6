#pragma once
// The one road of every save and export: the new file is written beside the
// target (FileReplacement) and takes its name only once whole and on disk,
// so that a write cut off by a kill, a full disk or a failing writer leaves
// the old file as it was. A failure answers with the system's own reason
// ("No space left on device", "Permission denied", ...).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// What a road answers: empty when the target holds the new file; otherwise
// why not, the target untouched and nothing left beside it.
using WholeFileFailure = std::string;

// For writers that write through a stream: write fills the stream and
// answers false when it gave up (the stream's own failed writes are noticed
// whatever it answers). The first error the system gave a write of the
// stream is the reason.
WholeFileFailure WriteWholeFile(const std::string& target, const std::function<bool(std::FILE*)>& write);

// For writers of an outside library that take a path: write writes the file
// at the path it is given (not the target's: its name says nothing of the
// target) and answers its own failure text, empty when written. The
// system's reason of the failure, when it left one, follows the text.
WholeFileFailure WriteWholeFileAt(const std::string& target,
                                  const std::function<std::string(const std::string& path)>& write);

// A test seam: every stream of the road refuses the writes past afterBytes
// bytes with the system error `error` (ENOSPC: a full disk), until cleared.
void SetWholeFileWriteFault(std::uint64_t afterBytes, int error);
void ClearWholeFileWriteFault();
