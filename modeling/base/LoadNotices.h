#pragma once
// What a model load had to leave out. The readers note each thing they drop
// as they go (a layer, links, a table the program cannot keep yet); the
// document road shows the list to the user once the load has finished, so
// that nothing is lost unseen.
#include <cstdint>
#include <string>
#include <vector>

struct LoadDrop {
  std::uint32_t textId = 0;  // the language text that names what was dropped
  std::string detail;        // a name or a number that goes with it; may be empty
  int count = 1;             // how often the same drop was noted
};

// Starts a new list, forgetting an earlier one.
void BeginLoadNotices();
// Notes one dropped thing; the same text and detail noted again count up.
void NoteLoadDrop(std::uint32_t textId, const std::string& detail = {});
// The drops noted since the start, in the order first noted; the list starts
// empty again.
std::vector<LoadDrop> TakeLoadDrops();

// Why a load failed, for the message that says so: the first reason noted
// since the start is kept (later ones follow from it). An empty reason
// (text id 0) when none was noted.
void NoteLoadFailure(std::uint32_t textId, const std::string& detail = {});
LoadDrop TakeLoadFailure();
