#include "base/SupportMail.h"

namespace {

constexpr const char* kLineEnd = "%0A";
constexpr const char* kSeparator = "-------------------------------------------%0A";

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// A label of the body (fixed text, blanks encoded) followed by its encoded value and a line end.
std::string Line(const std::string& label, const std::string& value) {
  return PercentEncode(label) + PercentEncode(value) + kLineEnd;
}

}  // namespace

std::string PercentEncode(const std::string& text) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string ComposeSupportMailText(const SupportMail& mail) {
  // The address keeps its "@"; everything else in it is encoded.
  std::string address;
  for (const char ch : mail.address) address += ch == '@' ? std::string("@") : PercentEncode(std::string(1, ch));
  std::string text = "mailto:" + address + "?subject=" + PercentEncode(mail.subject) + "&body=";
  for (const std::string& line : mail.openingLines) text += PercentEncode(line) + kLineEnd;
  text += kSeparator + PercentEncode("User Information") + kLineEnd;
  text += Line("Name: ", mail.userName) + Line("Company: ", mail.company);
  text += kSeparator + PercentEncode("Product Information") + kLineEnd;
  text += Line("Product: ", mail.product) + Line("Version: ", mail.version);
  text += kSeparator + PercentEncode("System Information") + kLineEnd;
  text += Line("Platform: ", mail.platform) + Line("CPU: ", mail.processor);
  text += Line("Total Memory: ", mail.totalMemoryMB + " MB") + Line("Available Memory: ", mail.availableMemoryMB + " MB");
  text += Line("Video: ", mail.video1 + " " + mail.video2);
  text += kSeparator + Line("Admin: ", mail.dataFolderWritable ? "yes" : "no");
  text += Line("Current User Dir: ", mail.userDataFolder) + Line("All Users Dir:    ", mail.commonDataFolder);
  text += kSeparator;
  return text;
}
