#pragma once
// The exchange buffer: the one file through which the Edit menu copies the
// selection to the drafting program and pastes it back. It lives in a
// folder of the user's own in the temporary folder, made owner-only on
// first use, so that no other user can read, plant or replace it.
#include <string>

class FileSpec;

inline constexpr const char* kExchangeBufferName = "PnC6ExchBuffer.qm6";

// The folder, made when missing; empty (logged) when the name is taken by
// something that is not a private folder of this user.
std::string ExchangeBufferFolder();
// Sets the record to the exchange buffer file; false when there is no safe
// folder for it (the record is then left empty).
bool GetExchangeBufferSpec(FileSpec& spec);
