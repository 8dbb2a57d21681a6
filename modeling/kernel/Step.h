#pragma once
// STEP files: bodies written to and read from the exchange format. Model
// lengths are inches; the file carries its own unit, converted on reading.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct StepReadOptions {
  // Mends small gaps and orientation faults of what was read.
  bool repair = true;
  // When not empty, the file that takes the reader's messages (replaced).
  std::string logPath;
};

// The file's header: who wrote it, for whom and with what.
struct StepHeader {
  std::string author;
  std::string organization;
  std::string preprocessorVersion;
  std::string originatingSystem;
  std::string authorisation;
  std::string description;
  std::string implementationLevel;
  // The file's name in the header; the written path's own when empty (a
  // file written beside its target and renamed keeps the target's name).
  std::string fileName;
};

struct StepWriteOptions {
  StepHeader header;
  // When not empty, the file that takes the writer's messages (replaced).
  std::string logPath;
};

// The most items a file may hold; one with more is refused whole.
inline constexpr int StepItemCap = 1000000;

// Writes the bodies' shapes (AP203, lengths in inches) with their colours
// (the body's, and its faces' and edges' own) and the header; bodies without
// a shape are left out, and a list without any gives a file without
// entities. A file that cannot be written fails with
// err::ExchangeWriteFailed.
Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path, const StepWriteOptions& options);
inline Outcome WriteStep(const std::vector<const Body*>& bodies, const std::string& path) {
  return WriteStep(bodies, path, StepWriteOptions{});
}
// Appends the file's items, one body each, in the file's order, with the
// colours the file gives them (an item's own one as the body's colour, those
// of faces and edges inside on them); repaired when the options say so. A
// file that cannot be read, or holds nothing, fails and appends nothing.
Outcome ReadStep(const std::string& path, const StepReadOptions& options, std::vector<BodyPtr>& out);

}  // namespace kern
