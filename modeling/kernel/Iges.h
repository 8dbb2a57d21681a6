#pragma once
// IGES files: bodies written to and read from the exchange format. Model
// lengths are inches; the file carries its own unit, converted on reading.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

enum class IgesUnit { Inch, Millimetre, Foot, Metre, Centimetre };

struct IgesWriteOptions {
  IgesUnit unit = IgesUnit::Inch;
  // Solids as boundary representations (manifold solid objects); else as
  // trimmed faces.
  bool solidsAsBrep = true;
  std::string author;
  std::string system;  // the sending system's name in the global section
};

struct IgesReadOptions {
  bool heal = true;  // mends small gaps and orientation faults of what was read
};

Outcome WriteIges(const std::vector<const Body*>& bodies, const std::string& path, const IgesWriteOptions& options);
// Appends the bodies read, one per solid (or one for whatever the file holds
// besides solids). A file that cannot be read, or holds nothing, fails.
Outcome ReadIges(const std::string& path, const IgesReadOptions& options, std::vector<BodyPtr>& out);

}  // namespace kern
