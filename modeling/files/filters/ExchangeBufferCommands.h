#pragma once
// The Edit menu's exchange with the drafting program: the selection written
// to the exchange buffer file in the older product's drawing format, and
// that file read back into the current document as one undo step.
#include <cstdint>

// 1 when the selection was written.
std::int16_t CopyToExchangeBuffer();
// 1 when the buffer was read into the current document; a missing or
// unreadable buffer is reported and changes nothing.
std::int16_t PasteFromExchangeBuffer();
