#pragma once
// The orders of the exchange reader program: which file it reads, in which
// format, within which limits, and where it leaves what it read. The program
// ends with 0 when the output file holds the bodies in the layer's binary
// kernel data; otherwise with the kernel error number of its failure (never
// above 125), the reason's text in the output file.
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/ExchangeFile.h"

namespace kern {

inline constexpr const char* ExchangeReaderProgram = "exchread";

struct ExchangeReaderOrder {
  ExchangeFormat format = ExchangeFormat::Step;
  bool repair = true;
  std::uint64_t memoryBytes = 0;  // the address space the program may take
  std::uint64_t seconds = 0;      // the processor time it may take
  std::string input;
  std::string output;
};

// The arguments after the program path, and back; false for a list that is
// not such an order.
std::vector<std::string> ExchangeReaderArguments(const ExchangeReaderOrder& order);
bool ParseExchangeReaderArguments(const std::vector<std::string>& arguments, ExchangeReaderOrder& order);

// The exit code for an outcome's error number.
int ExchangeReaderExitCode(int error);

}  // namespace kern
