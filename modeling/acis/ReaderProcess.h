#pragma once
// Files whose readers belong to the modelling library and not to the
// program (STEP, IGES, BREP) are read by the exchange reader program in a
// process of its own, with limits on its memory and time, and Escape stops
// it. What it read comes back as the kernel layer's binary kernel data. A
// crash, a limit or Escape there leaves this process and every document as
// they were; the outcome then says "The file could not be read: " and why.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/ExchangeFile.h"
#include "kernel/Outcome.h"

struct ReaderLimits {
  std::uint64_t memoryBytes = std::uint64_t{2} << 30;
  std::chrono::milliseconds fixedTime{30000};
  std::chrono::milliseconds timePerMegabyte{30000};
};

// The limits a read is given when its caller names none: the ones above
// unless set here (a harness that must never wait long on one file).
const ReaderLimits& DefaultReaderLimits();
void SetDefaultReaderLimits(const ReaderLimits& limits);

// The time the reader may take on a file of that size.
std::chrono::milliseconds ReaderTimeLimit(std::uintmax_t fileBytes, const ReaderLimits& limits);

// Appends the bodies read from the file; on a failure nothing.
kern::Outcome ReadInReaderProcess(kern::ExchangeFormat format, const std::string& path, bool repair,
                                  std::vector<kern::BodyPtr>& out, const ReaderLimits& limits = DefaultReaderLimits());
// The same with every setting of the read; the settings' progress is told
// here, in this process, the shares the reader reports as it goes, and
// their resolution the one the reader found in the file.
kern::Outcome ReadInReaderProcess(kern::ExchangeFormat format, const std::string& path,
                                  const kern::ExchangeReadSettings& settings, std::vector<kern::BodyPtr>& out,
                                  const ReaderLimits& limits = DefaultReaderLimits());

// The reader program run: the one beside the program file, unless a path is
// set here (empty goes back to that one).
void SetReaderProgramPath(const std::string& path);
