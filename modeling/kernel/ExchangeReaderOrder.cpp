/*
 * Turns a reader order into a flat argument list and back, and does the same for the progress and
 * resolution texts passed through files. Each parser works on a local value and assigns the
 * caller's only after its checks pass. Numbers go through to_chars and from_chars, or to_string
 * for integers, so the locale's decimal sign cannot alter them.
 */
#include "kernel/ExchangeReaderOrder.h"

#include <charconv>
#include <cmath>

namespace kern {

namespace {

constexpr int kHighestExitCode = 125;

bool ParseCount(const std::string& text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // The digits must fill the whole text: "12x" stops at the x and fails, as do "-1" and a number
  // too large for 64 bits.
  return ec == std::errc() && at == end && !text.empty();
}

}  // namespace

std::vector<std::string> ExchangeReaderArguments(const ExchangeReaderOrder& order) {
  // The positions here are the indexes ParseExchangeReaderArguments uses, so both must change
  // together. An empty progress or log path travels as "-", since the parser refuses an empty
  // string there.
  return {ExchangeFormatName(order.format),
          order.repair ? "1" : "0",
          std::to_string(order.memoryBytes),
          std::to_string(order.seconds),
          std::to_string(order.trimCurves),
          order.input,
          order.output,
          order.progress.empty() ? std::string(ExchangeReaderNoProgress) : order.progress,
          order.log.empty() ? std::string(ExchangeReaderNoProgress) : order.log};
}

bool ParseExchangeReaderArguments(const std::vector<std::string>& arguments, ExchangeReaderOrder& order) {
  if (arguments.size() != ExchangeReaderArgumentCount) return false;
  ExchangeReaderOrder read;
  if (!ExchangeFormatNamed(arguments[0], read.format)) return false;
  if (arguments[1] != "0" && arguments[1] != "1") return false;
  read.repair = arguments[1] == "1";
  if (!ParseCount(arguments[2], read.memoryBytes) || !ParseCount(arguments[3], read.seconds)) return false;
  if (arguments[4] != "0" && arguments[4] != "2" && arguments[4] != "3") return false;
  // The check above leaves one character, so subtracting '0' gives the number: "3" becomes 3.
  read.trimCurves = arguments[4][0] - '0';
  read.input = arguments[5];
  read.output = arguments[6];
  if (arguments[7].empty()) return false;
  if (arguments[7] != ExchangeReaderNoProgress) read.progress = arguments[7];
  if (arguments[8].empty()) return false;
  if (arguments[8] != ExchangeReaderNoProgress) read.log = arguments[8];
  if (read.input.empty() || read.output.empty()) return false;
  order = std::move(read);
  return true;
}

bool ParseExchangeReaderProgress(const std::string& text, double& share) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // The negated range test also refuses NaN. Text after the number is allowed here, so "0.250000"
  // followed by a line break still gives 0.25.
  if (ec != std::errc() || at == text.data() || !(value >= 0.0 && value <= 1.0)) return false;
  share = value;
  return true;
}

std::string ExchangeReaderProgressText(double share) {
  char text[32] = {};
  // NaN fails the first comparison and becomes 0, and 1.7 becomes 1. With six fixed decimals each
  // result is then eight characters wide.
  const double kept = share >= 0.0 ? (share <= 1.0 ? share : 1.0) : 0.0;
  const auto [at, ec] = std::to_chars(text, text + sizeof text - 1, kept, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(text, at) : std::string("0.000000");
}

std::string ExchangeReaderResolutionPath(const ExchangeReaderOrder& order) { return order.output + ".resolution"; }

bool ParseExchangeReaderResolution(const std::string& text, double& resolution) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan", hence the isfinite test. Unlike the progress text, nothing
  // may follow the number.
  if (ec != std::errc() || at != end || !std::isfinite(value) || !(value > 0.0)) return false;
  resolution = value;
  return true;
}

std::string ExchangeReaderResolutionText(double resolution) {
  char text[32] = {};
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  const auto [at, ec] = std::to_chars(text, text + sizeof text - 1, resolution);
  return ec == std::errc() ? std::string(text, at) : std::string();
}

int ExchangeReaderExitCode(int error) {
  if (error == err::Success) return 0;
  // Codes outside 1 to 125 become err::Failed, so a failure numbered 300 is not cut down to
  // another code by the system.
  return error > 0 && error <= kHighestExitCode ? error : err::Failed;
}

}  // namespace kern
