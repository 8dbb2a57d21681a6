#pragma once
// A C library of the system loaded on the first call of one of its
// functions, not when the program starts: a program that never reads a
// picture or casts a ray then loads neither the library nor the many it
// needs. The library's functions are defined by LI_LOADED_FUNCTION in a
// file of their own, with the names and types of its header, so that their
// callers stay as they are. A function whose library cannot be loaded
// answers the failure value given with it (what the library answers when
// it fails); Problem tells why, for the message of the caller.
#include <dlfcn.h>

#include <mutex>
#include <string>

class LiSharedLibrary {
 public:
  // The file as the dynamic loader looks it up: a library name with its
  // version ("libfreeimage.so.3").
  explicit LiSharedLibrary(const char* file) : file_(file) {}
  LiSharedLibrary(const LiSharedLibrary&) = delete;
  LiSharedLibrary& operator=(const LiSharedLibrary&) = delete;

  // Whether the library is loaded, loading it on the first call.
  bool Available() {
    std::call_once(opened_, [this] { Open(); });
    return handle_ != nullptr;
  }

  // The address of the named function; null when the library cannot be
  // loaded or lacks the function.
  void* Function(const char* name) {
    if (!Available()) return nullptr;
    void* function = dlsym(handle_, name);
    if (!function) {
      const std::lock_guard<std::mutex> lock(missing_);
      if (lacking_.empty()) lacking_ = std::string(file_) + " lacks " + name;
    }
    return function;
  }

  // Why the library or one of its functions cannot be had; empty while
  // nothing failed.
  std::string Problem() {
    if (!Available()) return problem_;
    const std::lock_guard<std::mutex> lock(missing_);
    return lacking_;
  }

 private:
  void Open() {
    // Every symbol now: a library that does not fit is refused here, not at
    // the first call that misses one.
    handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      problem_ = why ? why : std::string(file_) + ": it cannot be loaded";
    }
  }

  const char* file_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string problem_;  // set once, before handle_ is read
  std::mutex missing_;
  std::string lacking_;
};

// Defines the library function name of the given result and parameters
// (its header's declaration, in parentheses, without default arguments) to
// call the library's own, found once; with the arguments in parentheses,
// and the result when the library cannot be had. The definition stays
// inside the program file: were it exported, the library would call it for
// its own functions, even while it is being loaded. (A header that declares
// its functions exported is included with that turned off.)
#define LI_LOADED_FUNCTION(library, failed, result, name, parameters, arguments) \
  __attribute__((visibility("hidden"))) result name parameters {                \
    using Call = result(*) parameters;                                           \
    static const Call call = reinterpret_cast<Call>((library).Function(#name));  \
    if (!call) return failed;                                                    \
    return call arguments;                                                       \
  }

// The same for a function without a result.
#define LI_LOADED_PROCEDURE(library, name, parameters, arguments)               \
  __attribute__((visibility("hidden"))) void name parameters {                  \
    using Call = void(*) parameters;                                            \
    static const Call call = reinterpret_cast<Call>((library).Function(#name)); \
    if (call) call arguments;                                                   \
  }
