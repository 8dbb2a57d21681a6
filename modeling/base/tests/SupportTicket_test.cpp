/*
 * Reads three sections of a small ini file: a full one, one with a gap in its numbering and one
 * that is absent. Slot 0 receives the address, slot 1 the subject and slot 2 the numbered lines,
 * each closed by %0A, an encoded line break.
 */
#include "base/SupportTicket.h"

#include <gtest/gtest.h>

#include "base/IniFile.h"
#include "testing/test_env.h"

namespace {

TEST(SupportTicket, ReadsAddressSubjectAndNumberedLines) {
  const std::string path = zoltest::MakeTempFolder("ticket") + "TicketSupport.ini";
  ASSERT_TRUE(zoltest::WriteFile(path,
                                 "[Support]\r\nEMailAddress=help@example.com\r\nTicketSubject=Crash\r\n"
                                 "str1=first line\r\nstr2=\r\nstr3=third\r\nstr5=never\r\n"
                                 "[Gap]\r\nstr1=only\r\nstr3=skipped\r\n"));
  IniFile file(path, false);
  const SupportTicket ticket = ReadSupportTicket(file, "Support");
  EXPECT_EQ(ticket[0], "help@example.com");
  EXPECT_EQ(ticket[1], "Crash");
  EXPECT_EQ(ticket[2], "first line%0A%0Athird%0A") << "an empty value still counts; str4 ends the lines";
  for (std::size_t i = 3; i < ticket.size(); ++i) EXPECT_EQ(ticket[i], "") << i;

  // str2 is absent here, so reading stops after str1 and never reaches str3.
  const SupportTicket gap = ReadSupportTicket(file, "Gap");
  EXPECT_EQ(gap[0], "");
  EXPECT_EQ(gap[2], "only%0A");

  const SupportTicket none = ReadSupportTicket(file, "Missing");
  EXPECT_EQ(none[2], "");
}

}  // namespace
