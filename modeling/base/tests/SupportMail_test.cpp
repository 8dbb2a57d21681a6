// The support e-mail text: a field can never add a header field or cut the
// body, whatever it holds, and long bodies are kept whole.
#include <gtest/gtest.h>

#include <string>

#include "base/SupportMail.h"

namespace {

// The query part's fields: the texts between "&" after the first "?".
int CountQueryFields(const std::string& text) {
  const std::size_t q = text.find('?');
  if (q == std::string::npos) return 0;
  int fields = 1;
  for (std::size_t i = q + 1; i < text.size(); ++i)
    if (text[i] == '&' || text[i] == '?' || text[i] == '#') ++fields;
  return fields;
}

TEST(SupportMail, EncodingTable) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"Plain-Text_1.2~", "Plain-Text_1.2~"},
      {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
      {"two words\r\nline", "two%20words%0D%0Aline"},
      {"100%", "100%25"},
      {"Müller", "M%C3%BCller"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.in), c.out) << c.in;
}

TEST(SupportMail, UserFieldsAddNoHeaderFields) {
  SupportMail mail;
  mail.address = "support@example.com";
  mail.subject = "Ticket & more";
  mail.openingLines = {"Hello?", "cc=someone@example.com&bcc=x"};
  mail.userName = "A&B Tools?subject=spam";
  mail.company = "X#Y";
  mail.userDataFolder = "/home/a b/&data";
  mail.dataFolderWritable = true;
  const std::string text = ComposeSupportMailText(mail);
  EXPECT_EQ(text.rfind("mailto:support@example.com?subject=Ticket%20%26%20more&body=Hello%3F%0A", 0), 0u) << text;
  EXPECT_EQ(CountQueryFields(text), 2) << "only subject and body";
  EXPECT_NE(text.find("Name%3A%20A%26B%20Tools%3Fsubject%3Dspam%0A"), std::string::npos);
  EXPECT_NE(text.find("Admin%3A%20yes%0A"), std::string::npos);
  EXPECT_EQ(text.find(' '), std::string::npos);

  // Many opening lines are all kept: the text has no fixed limit.
  mail.openingLines.assign(2000, "a line of the opening text");
  const std::string longText = ComposeSupportMailText(mail);
  EXPECT_GT(longText.size(), 2000u * 30u);
  EXPECT_EQ(longText.substr(longText.size() - 46), "-------------------------------------------%0A");
}

}  // namespace
