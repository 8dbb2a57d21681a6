#include "kernel/ExchangeReaderOrder.h"

#include <charconv>

namespace kern {

namespace {

constexpr int kHighestExitCode = 125;

bool ParseCount(const std::string& text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty();
}

}  // namespace

std::vector<std::string> ExchangeReaderArguments(const ExchangeReaderOrder& order) {
  return {ExchangeFormatName(order.format), order.repair ? "1" : "0", std::to_string(order.memoryBytes),
          std::to_string(order.seconds),    order.input,                order.output};
}

bool ParseExchangeReaderArguments(const std::vector<std::string>& arguments, ExchangeReaderOrder& order) {
  if (arguments.size() != ExchangeReaderArgumentCount) return false;
  ExchangeReaderOrder read;
  if (!ExchangeFormatNamed(arguments[0], read.format)) return false;
  if (arguments[1] != "0" && arguments[1] != "1") return false;
  read.repair = arguments[1] == "1";
  if (!ParseCount(arguments[2], read.memoryBytes) || !ParseCount(arguments[3], read.seconds)) return false;
  read.input = arguments[4];
  read.output = arguments[5];
  if (read.input.empty() || read.output.empty()) return false;
  order = std::move(read);
  return true;
}

int ExchangeReaderExitCode(int error) {
  if (error == err::Success) return 0;
  return error > 0 && error <= kHighestExitCode ? error : err::Failed;
}

}  // namespace kern
