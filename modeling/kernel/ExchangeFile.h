#pragma once
// The exchange files whose readers belong to the modelling library, named
// for the reader program that runs them apart from the caller's process.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

enum class ExchangeFormat { Step, Iges, Brep };

// "step", "iges" or "brep", and back; false for any other name.
const char* ExchangeFormatName(ExchangeFormat format);
bool ExchangeFormatNamed(std::string_view name, ExchangeFormat& format);

// BREP files carry no unit: their lengths are taken as model lengths.
// Appends one body per solid (or one for whatever else the file holds).
Outcome ReadBrep(const std::string& path, bool repair, std::vector<BodyPtr>& out);

// Makes the readers ready, which the first read does otherwise.
void PrepareExchangeReaders();

struct ExchangeReadSettings {
  // Mends small gaps and orientation faults of what was read (not for IGES,
  // whose items come as the file holds them).
  bool repair = true;
  // IGES: 0 the reader's choice, 2 boundaries of trimmed surfaces from their
  // 2D curves, 3 from their 3D curves.
  int trimCurves = 0;
  // Told the share of the work done (0 to 1).
  std::function<void(double)> progress;
  // IGES and STEP: the file that takes the reader's messages of the run
  // (replaced).
  std::string logPath;
  // IGES: told the file's resolution in model lengths (see IgesReadOptions).
  std::function<void(double)> resolution;
  // Read in the reader program: told, as it reads, the seconds gone and the
  // seconds it may take.
  std::function<void(double gone, double limit)> waiting;
};

// Reads the file with the format's reader in this process.
Outcome ReadExchangeFile(ExchangeFormat format, const std::string& path, const ExchangeReadSettings& settings,
                         std::vector<BodyPtr>& out);
inline Outcome ReadExchangeFile(ExchangeFormat format, const std::string& path, bool repair,
                                std::vector<BodyPtr>& out) {
  ExchangeReadSettings settings;
  settings.repair = repair;
  return ReadExchangeFile(format, path, settings, out);
}

}  // namespace kern
