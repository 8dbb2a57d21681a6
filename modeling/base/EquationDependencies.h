#pragma once
// What the equations of one document depend on: for each equation name, the
// variable names its expression read when it was last edited. Keys are in
// byte order (case counts); the values of one key keep their order and a
// pair is held once. The map finds dependency cycles and gives the order in
// which the equations that depend on a changed one are evaluated again.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

class EquationDependencies {
 public:
  using Pairs = std::multimap<std::string, std::string>;

  // Longest name the map and the file hold.
  static constexpr std::size_t kNameLimit = 254;

  // Forgets what name depended on, then records under name what expressions
  // read until EndRecording.
  void BeginRecording(const std::string& name);
  void EndRecording() { recording_ = false; }
  bool IsRecording() const { return recording_; }
  const std::string& RecordingKey() const { return recordingKey_; }
  // While recording: the name read becomes a dependency of the key.
  void Record(const std::string& name);

  // Adds the pair unless it is held; false when it was held or a text is
  // empty or longer than kNameLimit.
  bool Add(const std::string& key, const std::string& value);
  const Pairs& All() const { return pairs_; }
  std::size_t Count() const { return pairs_.size(); }
  void Clear();

  // Whether a dependency chain leads from name back to a name on it; the
  // cycle text is each name of the chain after the first, each followed by
  // " , ", then the name that closes it (for a name that depends on itself,
  // that name alone). Names from which no cycle leads are searched once per
  // call.
  bool FindCycle(const std::string& name, std::string* text) const;

  // Every name that depends on name, directly or through others, each once
  // and after all the names it depends on among them. A chain that leads
  // back to a name being followed is not followed again.
  void ForEachDependant(const std::string& name, const std::function<void(const std::string&)>& visit) const;

 private:
  Pairs pairs_;
  std::string recordingKey_;
  bool recording_ = false;
};
