#pragma once
// The support ticket text kept in "TicketSupport.ini".
#include <array>
#include <string>

class IniFile;

// Eighteen texts, of which the first three are filled: "EMailAddress",
// "TicketSubject", and the values of "str1", "str2" ... (up to the first
// missing key), each followed by "%0A".
using SupportTicket = std::array<std::string, 18>;

SupportTicket ReadSupportTicket(IniFile& file, const char* section);
