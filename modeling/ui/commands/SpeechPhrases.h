#pragma once
// Spoken commands: a phrase table ("speech.txt" in the per-user temp folder)
// maps recognised phrases to command texts, and the key-set row whose
// display name shares the most words with the text is run. This system has
// no speech recogniser; the table serves whatever front end provides one.
#include <string>
#include <vector>

constexpr int kSpeechPhraseLimit = 100;
constexpr int kSpeechFieldChars = 79;
constexpr int kSpeechLineChars = 255;

struct SpeechPhrase {
  std::string phrase;
  std::string command;
};

// Reads the phrase table, replacing the one loaded before: one "phrase:command"
// a line, lines holding "//" skipped. At most 100 entries (the rest is
// logged and dropped), fields cut to 79 characters and lines to 255. True
// always; `count` receives the number of entries (0 without a file).
bool LoadSpeechPhrases(const std::string& path, int* count);
bool LoadSpeechPhrases(int* count);
const std::vector<SpeechPhrase>& SpeechPhrases();
std::string SpeechPhraseFilePath();

// Runs the command for a recognised text (cut to 79 characters); true when
// a key-set row was run.
bool RunSpokenCommand(const char* recognised);
// The row RunSpokenCommand would run, -1 for none.
short FindSpokenCommand(const char* recognised);
