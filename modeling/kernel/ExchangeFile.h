#pragma once
// The exchange files whose readers belong to the modelling library, named
// for the reader program that runs them apart from the caller's process.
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

// Reads the file with the format's reader in this process; repair mends
// small gaps and orientation faults of what was read.
Outcome ReadExchangeFile(ExchangeFormat format, const std::string& path, bool repair, std::vector<BodyPtr>& out);

}  // namespace kern
