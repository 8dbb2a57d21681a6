#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "base/IniDocument.h"
#include "base/IniReader.h"
#include "base/IniWriter.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

// One line per entry: "name=value", ";comment" or "[section]".
std::string Dump(const Ini::Document& doc) {
  std::string out;
  const auto entries = [&](const Ini::Section& s) {
    for (const auto& e : s.Entries()) out += (e.name.empty() ? ";" + e.value : e.name + "=" + e.value) + "|";
  };
  entries(doc);
  for (const auto& s : doc.Sections()) {
    out += "[" + s.Name() + "]|";
    entries(s);
  }
  return out;
}

class IniEngine : public ::testing::Test {
 protected:
  std::string folder = zoltest::MakeTempFolder("ini");

  std::string Parse(const std::string& text, Ini::Document& doc) {
    const std::string path = folder + "in.ini";
    zoltest::WriteFile(path, text);
    IniReader(path).Read(doc);
    return Dump(doc);
  }

  std::string WriteBytes(Ini::Document& doc) {
    const std::string path = folder + "out.ini";
    {
      IniWriter writer(path);
      doc.Write(writer);
    }
    return zoltest::ReadFile(path);
  }
};

TEST_F(IniEngine, ParsesTheTextFormat) {
  struct Case {
    const char* text;
    const char* dump;
  } cases[] = {
      {"  name  =  value  \n", "name=  value  |"},
      {"k=\n;\n", "k=|;|"},
      {"k=a=b;c[d]\n", "k=a=b;c[d]|"},
      {"; keep  blanks \n", "; keep  blanks |"},
      {"[  two words  ]\nx=1", "[two words]|x=1|"},
      {"\n   \n\t\nx=1\n\n", "x=1|"},
      {"top=1\n[A]\nX=1\n;c\n[B]\n[a]\nx=2\n", "top=1|[A]|X=2|;c|[B]|"},
      {"[S]\r\nk=v\r\n;c\r\n", "[S]|k=v|;c|"},
      {"[S]\nk=v\r", "[S]|k=v|"},
      // A byte-order mark at the head of the file is no part of the text;
      // anywhere else its bytes are text like any other.
      {"\xEF\xBB\xBF[S]\r\nk=v\r\n", "[S]|k=v|"},
      {"\xEF\xBB\xBFk=v", "k=v|"},
      {"\xEF\xBB\xBF", ""},
      {"k=\xEF\xBB\xBF\n", "k=\xEF\xBB\xBF|"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Ini::Document doc;
    EXPECT_EQ(Parse(c.text, doc), c.dump) << c.text;
  }
}

TEST_F(IniEngine, SyntaxErrorsAreLoggedAtLineAndColumn) {
  struct Case {
    const char* text;
    const char* message;
    const char* position;
    const char* kept;
    int notRead;  // lines from the failing one on
  } cases[] = {
      {"a=1\nb=2\n[x=y]\n", "']' expected!", "(Line 2 Col 3)", "a=1|b=2|", 1},
      {"[abc\nk=1\n", "']' expected!", "(Line 1 Col 0)", "", 2},
      {"[abc", "']' expected!", "(Line 0 Col 4)", "", 1},
      {"[]\n", "Section name is empty!", "(Line 0 Col 2)", "", 1},
      {"[   ]\n", "Section name is empty!", "(Line 0 Col 5)", "", 1},
      {"[a] \n", "Invalid token!", "(Line 0 Col 4)", "", 1},
      {"k=1\n[a];c\n\n  \nm=2\n", "Invalid token!", "(Line 1 Col 4)", "k=1|", 2},
      {"=x\n", "Invalid token!", "(Line 0 Col 1)", "", 1},
      {"  ]\n", "Invalid token!", "(Line 0 Col 3)", "", 1},
      {"name\nk=1\n", "'=' expected!", "(Line 1 Col 0)", "", 2},
      {"k=1\nname[2]=3\n", "'=' expected!", "(Line 1 Col 5)", "k=1|", 1},
  };
  for (const auto& c : cases) {
    zoltest::LogCapture log;
    Ini::Document doc;
    std::string thrown;
    int notRead = -1;
    try {
      zoltest::WriteFile(folder + "in.ini", c.text);
      IniReader(folder + "in.ini").Read(doc, &notRead);
    } catch (const Ini::ini_error& e) {
      thrown = e.Message();
    }
    EXPECT_EQ(thrown, c.message) << c.text;
    EXPECT_EQ(notRead, c.notRead) << c.text;
    EXPECT_EQ(Dump(doc), c.kept) << c.text;
    ASSERT_EQ(log.Bodies().size(), 1u) << c.text;
    EXPECT_EQ(log.Bodies()[0], std::string("Error:IniReader:in.ini\\ReadLine\\:\t") + c.position + ": " + c.message);
  }
}

// No settings file is that large: the reader does not take in more than the
// limit and a byte, and refuses the file whole.
TEST_F(IniEngine, FilesOverTheLimitAreRefusedWhole) {
  std::string text = "[S]\nk=v\n";
  text.resize(IniReader::kLargestFile, ';');
  for (const bool over : {false, true}) {
    if (over) text += '\n';
    zoltest::LogCapture log;
    Ini::Document doc;
    doc.GetSection("Old");
    std::string thrown;
    try {
      Parse(text, doc);
    } catch (const Ini::ini_error& e) {
      thrown = e.Message();
    }
    if (over) {
      EXPECT_NE(thrown.find("too large for a settings file"), std::string::npos) << thrown;
      EXPECT_EQ(Dump(doc), "");
      EXPECT_TRUE(log.Contains("Error:IniReader:in.ini\\:\t" + thrown));
    } else {
      EXPECT_EQ(thrown, "");
      EXPECT_EQ(doc.Sections().size(), 1u);
      std::string value;
      EXPECT_TRUE(doc.GetSection("s").FindValue("K", value));
      EXPECT_EQ(value, "v");
    }
  }
}

TEST_F(IniEngine, MissingFileLeavesTheDocumentAndLogsNothing) {
  zoltest::LogCapture log;
  Ini::Document doc;
  doc.GetSection("S").SetValue("k", "v");
  IniReader(folder + "absent.ini").Read(doc);
  EXPECT_EQ(Dump(doc), "[S]|k=v|");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(IniEngine, WritesCrLfLinesByteExact) {
  Ini::Document doc;
  doc.GetSection("A").SetValue("k", "v");
  doc.GetSection("B");
  EXPECT_EQ(WriteBytes(doc), "\r\n[A]\r\nk=v\r\n\r\n[B]\r\n");

  Ini::Document own;
  own.SetValue("top", " 1 ");
  own.AddComment(" note");
  own.GetSection("S").SetValue("k", "");
  EXPECT_EQ(WriteBytes(own), "top= 1 \r\n; note\r\n\r\n[S]\r\nk=\r\n");
}

TEST_F(IniEngine, ReadWriteRoundTripKeepsTheBytes) {
  const std::string bytes = "top=1\r\n;lead\r\n\r\n[One]\r\nk= spaced =x; \r\n;c\r\n\r\n[Two words]\r\nE=\r\n";
  for (const std::string& text : {bytes, [&] {
         std::string lf = bytes;
         for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
         return lf;
       }()}) {
    Ini::Document doc;
    Parse(text, doc);
    EXPECT_EQ(WriteBytes(doc), bytes);
  }
}

TEST_F(IniEngine, LineEndsInsideStoredTextsCannotAddLines) {
  Ini::Document doc;
  doc.GetSection("S").SetValue("k", "a\r\n[Evil]\nx=1");
  doc.GetSection("S").AddComment("c\nd");
  const std::string bytes = WriteBytes(doc);
  EXPECT_EQ(bytes, "\r\n[S]\r\nk=a  [Evil] x=1\r\n;c d\r\n");
  Ini::Document back;
  Parse(bytes, back);
  EXPECT_EQ(Dump(back), "[S]|k=a  [Evil] x=1|;c d|");
}

// A file already holding the document's bytes is left in place (the same
// file, not a new one put in its stead); one byte of difference replaces it.
TEST_F(IniEngine, AFileHoldingTheBytesAlreadyIsNotReplaced) {
  const std::string path = folder + "out.ini";
  const auto fileId = [&path] {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
  };
  Ini::Document doc;
  doc.GetSection("S").SetValue("k", "1");
  const std::string bytes = WriteBytes(doc);
  const auto first = fileId();
  EXPECT_EQ(WriteBytes(doc), bytes);
  EXPECT_EQ(fileId(), first) << "the same bytes are not written again";
  doc.GetSection("S").SetValue("k", "2");
  EXPECT_NE(WriteBytes(doc).find("k=2\r\n"), std::string::npos);
  EXPECT_NE(fileId(), first);
  zoltest::WriteFile(path, bytes + "x");
  doc.GetSection("S").SetValue("k", "1");
  EXPECT_EQ(WriteBytes(doc), bytes) << "a file with more than the bytes is replaced";
}

TEST_F(IniEngine, WriteToUnopenableFileRaisesAndLogs) {
  zoltest::LogCapture log;
  Ini::Document doc;
  const std::string path = folder + "missing/folder/x.ini";
  std::string thrown;
  try {
    IniWriter writer(path);
    doc.Write(writer);
  } catch (const Ini::ini_error& e) {
    thrown = e.Message();
  }
  const std::string message = "Can't open file '" + path + "'. System error: " + std::strerror(ENOENT);
  EXPECT_EQ(thrown, message);
  ASSERT_EQ(log.Bodies().size(), 1u);
  EXPECT_EQ(log.Bodies()[0], "Error:IniWriter:x.ini\\IniWriter\\:\t" + message);
}

TEST_F(IniEngine, CharacterLocaleIsRestoredAfterReadingAndWriting) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  Ini::Document doc;
  Parse("[a]\nk=1\n", doc);
  EXPECT_THROW(Parse("[a\n", doc), Ini::ini_error);
  WriteBytes(doc);
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

TEST(IniDocument, LookupsIgnoreCaseAndKeepOrder) {
  Ini::Document doc;
  Ini::Section& s = doc.GetSection("Sec");
  s.AddComment("c");
  s.SetValue("X", "1");
  s.SetValue("y", "2");
  s.SetValue("x", "3");
  EXPECT_EQ(&doc.GetSection("SEC"), &s);
  std::vector<std::string> names{"stale"};
  s.GetEntryNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"X", "y"}));
  std::string value = "untouched";
  EXPECT_TRUE(s.FindValue("x", value));
  EXPECT_EQ(value, "3");
  value = "untouched";
  EXPECT_FALSE(s.FindValue("", value));  // never matches a comment
  EXPECT_EQ(value, "untouched");
  s.RemoveEntry("Y");
  s.RemoveEntry("absent");
  EXPECT_EQ(Dump(doc), "[Sec]|;c|X=3|");

  doc.SetValue("own", "1");
  doc.GetSection("B");
  doc.GetSection("a");
  doc.GetSection("C");
  doc.SortSections(false);
  doc.GetSectionNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Sec", "C", "B", "a"}));
  doc.SortSections(true);
  doc.GetSectionNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "B", "C", "Sec"}));
  doc.RemoveSection("sec");
  EXPECT_EQ(doc.FindSection("Sec"), nullptr);
  doc.Clear();
  EXPECT_EQ(Dump(doc), "own=1|");
}

// Lookups find the right entry and section after removals in the middle,
// and a copied document finds its own sections, not the original's.
TEST(IniDocument, LookupsStayRightAfterRemovalsAndCopies) {
  Ini::Document doc;
  Ini::Section& s = doc.GetSection("S");
  for (const char* name : {"a", "b", "c", "d"}) {
    s.AddComment(name);
    s.SetValue(name, std::string(name) + "1");
  }
  s.RemoveEntry("B");
  s.SetValue("c", "c2");
  s.SetValue("e", "e1");
  s.RemoveEntry("a");
  for (const auto& [name, value] : {std::pair{"A", ""}, {"b", ""}, {"C", "c2"}, {"d", "d1"}, {"e", "e1"}}) {
    const std::string* found = s.Value(name);
    EXPECT_EQ(found ? *found : std::string(), value) << name;
  }
  EXPECT_EQ(Dump(doc), "[S]|;a|;b|;c|c=c2|;d|d=d1|e=e1|");

  doc.GetSection("T").SetValue("k", "1");
  Ini::Document copy = doc;
  copy.GetSection("t").SetValue("k", "2");
  copy.RemoveSection("s");
  EXPECT_EQ(Dump(doc), "[S]|;a|;b|;c|c=c2|;d|d=d1|e=e1|[T]|k=1|");
  EXPECT_EQ(Dump(copy), "[T]|k=2|");
  doc = copy;
  copy.Clear();
  EXPECT_EQ(doc.FindSection("T"), &doc.Sections().front());
  EXPECT_EQ(Dump(doc), "[T]|k=2|");
}

}  // namespace
