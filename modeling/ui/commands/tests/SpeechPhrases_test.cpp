// Spoken commands: the phrase file and the row a recognised text runs.
#include <fstream>
#include <string>

#include "ui/commands/SpeechPhrases.h"
#include "ui/commands/tests/KeySetFixture.h"

namespace {

// Each test writes a small phrase file, loads it through the real loader and checks the resulting
// table or the command row found for a heard text. The phrase table outlives a single load, so
// each test loads its own phrases before it looks anything up.
class SpeechPhrasesTest : public KeySetFixture {
 protected:
  void SetUp() override {
    KeySetFixture::SetUp();
    file = zoltest::MakeTempFolder("speech") + "speech.txt";
  }
  void TearDown() override {
    int count = 0;
    LoadSpeechPhrases(std::string(), &count);  // no file: the table stays
    KeySetFixture::TearDown();
  }
  int Load(const std::string& contents) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file. Binary mode keeps the \r\n and \n endings exactly as given.
    std::ofstream(file, std::ios::binary) << contents;
    // Starts at -1 so that a loader that never sets the count can't pass for one that found 0
    // entries.
    int count = -1;
    EXPECT_TRUE(LoadSpeechPhrases(file, &count));
    return count;
  }
  std::string file;
};

TEST_F(SpeechPhrasesTest, PhraseFileLinesAndLimits) {
  // Five lines give three entries: both lines containing // are dropped whole, so "smaller" is
  // missing, and "cmd" ends at the next colon.
  EXPECT_EQ(Load("bigger:Zoom In\r\n// a note\nsmaller:Zoom Out // not a comment? it is\n::lead:cmd:more\n\n"), 3);
  const auto& table = SpeechPhrases();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].phrase, "bigger");
  EXPECT_EQ(table[0].command, "Zoom In");
  EXPECT_EQ(table[1].phrase, "lead") << "leading colons are ignored";
  EXPECT_EQ(table[1].command, "cmd");
  EXPECT_EQ(table[2].phrase, "") << "an empty line is an empty entry";

  std::string many;
  // p0 to p129 are offered; p99 as the last one kept means 100 entries fit.
  for (int i = 0; i < 130; ++i) many += "p" + std::to_string(i) + ":c\n";
  EXPECT_EQ(Load(many), kSpeechPhraseLimit) << "the rest is left out";
  EXPECT_EQ(SpeechPhrases().back().phrase, "p99");

  const std::string longField(120, 'f');
  const std::string longLine = "x:" + std::string(300, 'y') + "\nnext:one\n";
  EXPECT_EQ(Load(longField + ":" + longField + "\n" + longLine), 3);
  EXPECT_EQ(SpeechPhrases()[0].phrase.size(), static_cast<std::size_t>(kSpeechFieldChars));
  EXPECT_EQ(SpeechPhrases()[0].command.size(), static_cast<std::size_t>(kSpeechFieldChars));
  EXPECT_EQ(SpeechPhrases()[2].phrase, "next") << "a long line's rest is no line of its own";

  int count = -1;
  EXPECT_TRUE(LoadSpeechPhrases(file + ".missing", &count));
  EXPECT_EQ(count, 0);
}

TEST_F(SpeechPhrasesTest, TheRowWithTheMostSharedWordsRuns) {
  Load("make a line:Draw Line\nshort:X\nround:Arc Center\n");
  const struct {
    const char* heard;
    const char* row;  // null: none
  } cases[] = {
      {"please make a line now", "Draw:Line"},
      {"round one", "Arcs:Arc Center"},
      {"short", nullptr},                  // a one-character command is ignored: "short" matches no name
      {"Pts Center", "Arcs:Arc 3 Pts"},    // one word each: the first row in the set's order
      {"Arc 3 Pts", "Arcs:Arc 3 Pts"},
      {"arc", nullptr},                    // case-sensitive
      {"", nullptr},
      {" : ", nullptr},
  };
  for (const auto& c : cases) {
    const short row = FindSpokenCommand(c.heard);
    if (!c.row) {
      EXPECT_EQ(row, -1) << c.heard;
    } else {
      EXPECT_EQ(row, Row(c.row)) << c.heard;
    }
  }
  ToolChanged = 0;
  EXPECT_TRUE(RunSpokenCommand("make a line"));
  EXPECT_EQ(ToolChanged, 1) << "the tool row posts its tool";
  EXPECT_FALSE(RunSpokenCommand(nullptr));
  // " Line" begins at index 200, past the cut, so only z's are left to match.
  EXPECT_EQ(FindSpokenCommand((std::string(200, 'z') + " Line").c_str()), -1) << "cut to 79 characters first";
}

}  // namespace
