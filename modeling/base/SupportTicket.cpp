#include "base/SupportTicket.h"

#include "base/IniFile.h"

namespace {

constexpr int kValueSize = 1024;

std::string ReadValue(IniFile& file, const char* section, const char* key, bool* missing = nullptr) {
  char value[kValueSize];
  file.GetString(section, key, "", value, kValueSize, missing);
  return value;
}

}  // namespace

SupportTicket ReadSupportTicket(IniFile& file, const char* section) {
  SupportTicket ticket;
  ticket[0] = ReadValue(file, section, "EMailAddress");
  ticket[1] = ReadValue(file, section, "TicketSubject");
  for (int i = 1;; ++i) {
    const std::string key = "str" + std::to_string(i);
    bool missing = false;
    const std::string line = ReadValue(file, section, key.c_str(), &missing);
    if (missing) break;
    ticket[2] += line + "%0A";
  }
  return ticket;
}
