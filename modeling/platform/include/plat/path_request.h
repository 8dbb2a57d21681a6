#pragma once
// The path request: a file name asked from the file-dialog program.
//
// Each request makes a socket of its own, under a name no other request
// uses, in the user's private runtime folder (owner-only), starts the
// program with the socket's path as its one argument, sends the request as
// one message and takes one message back: the chosen full path, or an empty
// text when the user cancelled. Only the started program, running as this
// user, is served; an answer longer than the record holds is refused, never
// cut. While it waits the caller's idle step runs (the shell repaints its
// windows there), about every 10 ms.
//
// Request message: the mode byte ('O' or 'S'), then, each terminated by a
// NUL byte: the filter list, the extra text, the initial folder, the owner
// window in decimal and, for 'S' only, the proposed name. Answer message: the
// path followed by one NUL byte.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plat {

inline constexpr std::size_t kMaxPathAnswer = 1023;
// A request message (the mode byte and the texts with their NUL bytes)
// holds no more; a longer request is a cancel before anything starts.
inline constexpr std::size_t kPathRequestBytes = 2000;
// A program that has not connected by then is stopped: a cancel.
inline constexpr int kPathConnectMs = 10000;

// The request record of the exported path request, 6145 bytes: texts of at
// most 1023 bytes, each NUL-terminated in its 1024-byte field.
struct PathRequestRecord {
  char mode;
  char initialFolder[1024];
  char fileName[1024];
  char auxText[1024];
  char filterText[1024];
  char reply[1024];
  char helperPath[1024];
};
static_assert(sizeof(PathRequestRecord) == 6145, "the record's layout is exported");

struct PathRequestTexts {
  char mode = 'O';
  std::string filters;
  std::string extra;
  std::string initialFolder;
  long owner = 0;
  std::string proposedName;
};

enum class PathRequestResult {
  Answered,     // answer holds the chosen path, empty when cancelled
  NoProgram,    // the program could not be started or ended without answering
  Refused,      // a stranger connected, or the answer was too long
  NoSocket,     // no private socket could be made: nothing started
  Cancelled,    // the request was too long, or the program never connected
};

std::vector<char> EncodePathRequest(const PathRequestTexts& request);
// False when the message is not a well-formed request.
bool DecodePathRequest(const char* bytes, std::size_t size, PathRequestTexts& request);

// A path chosen for saving, given the extension of the type chosen with it:
// patterns are the chosen entry's file patterns ("*.pn", "*.x_t *.x_b",
// blank- or ';'-separated). A file name that none of them fits takes the
// extension of the first; "*.*" and patterns without a plain extension fit
// every name. A name that ends in the extension of another offered type
// (offered: the patterns of every type the dialog lists) keeps it: the name
// then chooses the type.
std::string WithChosenExtension(const std::string& path, const std::string& patterns,
                                const std::string& offered = {});

PathRequestResult RequestPath(const std::string& program, const PathRequestTexts& request, std::string& answer,
                              const std::function<void()>& idle, int connectMs = kPathConnectMs);

}  // namespace plat
