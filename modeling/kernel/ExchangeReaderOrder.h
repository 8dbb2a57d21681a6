#pragma once
// The orders of the exchange reader program: which file it reads, in which
// format, within which limits, and where it leaves what it read. The program
// ends with 0 when the output file holds the bodies in the layer's binary
// kernel data; otherwise with the kernel error number of its failure (never
// above 125), the reason's text in the output file.
//
// Started with the single argument ExchangeReaderServeWord instead, the
// program prepares the readers once and serves orders on its standard
// input, a stream socket: an order is its arguments, each ended by a NUL
// byte. For each it forks a process of its own that carries the order out as
// above, and answers two lines: that process's id (or -1 when none could be
// started), and once it ended, its wait status. It ends when the socket
// closes or its caller goes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/ExchangeFile.h"

namespace kern {

inline constexpr const char* ExchangeReaderProgram = "exchread";
inline constexpr const char* ExchangeReaderServeWord = "serve";
inline constexpr std::size_t ExchangeReaderArgumentCount = 9;
// The progress or log argument of an order that has none.
inline constexpr const char* ExchangeReaderNoProgress = "-";

// Whether the program holds itself to the order's memory: a build with the
// address sanitizer reserves far more address space for its own records
// than any limit would let it have, so there the limit is left out.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ExchangeReaderLimitsMemory = false;
#elif defined(__has_feature)
inline constexpr bool ExchangeReaderLimitsMemory = !__has_feature(address_sanitizer);
#else
inline constexpr bool ExchangeReaderLimitsMemory = true;
#endif

struct ExchangeReaderOrder {
  ExchangeFormat format = ExchangeFormat::Step;
  bool repair = true;
  std::uint64_t memoryBytes = 0;  // the address space the program may take
  std::uint64_t seconds = 0;      // the processor time it may take
  int trimCurves = 0;  // see ExchangeReadSettings
  std::string input;
  std::string output;
  // When not empty, the file where the program keeps the share of the work
  // done, as text of one width ("0.250000"), rewritten as the work goes.
  std::string progress;
  // When not empty, the file that takes the reader's messages of the run.
  std::string log;
};

// Where the program leaves the file's resolution (IGES, in model lengths, as
// text) beside the bodies it read; no such file when the file gives none.
std::string ExchangeReaderResolutionPath(const ExchangeReaderOrder& order);
// False for a text that is not one resolution above 0.
bool ParseExchangeReaderResolution(const std::string& text, double& resolution);
std::string ExchangeReaderResolutionText(double resolution);

// The share a progress file holds; false while it holds none.
bool ParseExchangeReaderProgress(const std::string& text, double& share);
std::string ExchangeReaderProgressText(double share);

// The arguments after the program path, and back; false for a list that is
// not such an order.
std::vector<std::string> ExchangeReaderArguments(const ExchangeReaderOrder& order);
bool ParseExchangeReaderArguments(const std::vector<std::string>& arguments, ExchangeReaderOrder& order);

// The exit code for an outcome's error number.
int ExchangeReaderExitCode(int error);

}  // namespace kern
