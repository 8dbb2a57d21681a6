#pragma once
// What the missing-texture check remembers for the whole process: the
// files asked about (name and folder id) and the two switches the model
// reader resets after every load, so that each load asks about each missing
// file once and a skip-all answer lasts to the end of the load.
#include <cstdint>
#include <string>
#include <vector>

struct MissingTextureState {
  std::vector<std::string> names;
  std::vector<std::int16_t> folders;
  bool reset = true;     // MissingTexturesReset: empty the lists at the next check
  bool skipAll = false;  // SkipAllMissingTextures: ask no more
};

MissingTextureState& MissingTextures();
// The end of a model load: the next check starts afresh, questions resume.
void MissingTexturesLoadEnded();
