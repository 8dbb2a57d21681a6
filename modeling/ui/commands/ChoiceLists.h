#pragma once
// The choice lists of the status line's choice boxes: a fixed catalogue of
// small numbered lists whose entries are language texts. A tool names the
// list by its id and reads the chosen entry back as its item number,
// counted from 1 in the list's own order (0: none).
#include <cstdint>
#include <span>

// The entries (language text ids) of a list, in order; empty for an id
// outside the catalogue.
std::span<const std::uint16_t> ChoiceListEntries(int listId);
// The ids of every list of the catalogue, ascending.
std::span<const std::uint8_t> ChoiceListIds();

// Builds list |listId| as a pop-up menu. With a positive id and a choice
// given, shows it at screen point (x, y) over the status window and stores
// the chosen item number (0 when dismissed) through choice; an id of 0 or
// below shows nothing and leaves *choice as it is. Then copies the text of
// entry *choice into text (at most size - 1 characters; empty for 0 or an
// item beyond the list). choice and text may be null.
void ChooseFromList(int listId, short x, short y, int* choice, char* text, int size);
