#pragma once
// The support e-mail as a "mailto:" text. Every field is percent-encoded
// (letters, digits and "-._~" stay as they are), so that a "&", "?", "#" or
// line end inside a user's name or a folder adds no header field and cuts
// nothing; the text grows as long as its fields need.
#include <string>
#include <vector>

struct SupportMail {
  std::string address, subject;
  std::vector<std::string> openingLines;
  std::string userName, company;
  bool dataFolderWritable = false;
  std::string userDataFolder, commonDataFolder;
  std::string product, version, platform, processor, totalMemoryMB, availableMemoryMB, video1, video2;
};

// The text's bytes outside the unreserved set as "%XX" (upper-case digits).
std::string PercentEncode(const std::string& text);
std::string ComposeSupportMailText(const SupportMail& mail);
