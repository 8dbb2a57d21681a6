#pragma once
// Error numbers of the kernel layer's outcomes.
#include <string>

namespace kern::err {

inline constexpr int Success = 0;
inline constexpr int Failed = 1;             // generic failure
inline constexpr int KernelException = 2;    // the modelling library raised an exception
inline constexpr int OutOfMemory = 3;
inline constexpr int NotDone = 4;            // an algorithm finished without a result
inline constexpr int AlgorithmError = 5;     // an algorithm reported errors
inline constexpr int BadArgument = 6;
inline constexpr int EmptyBody = 7;
inline constexpr int StaleReference = 8;
inline constexpr int BadData = 9;            // kernel data that cannot be read
inline constexpr int SatUnavailable = 10;    // SAT data: not readable or writable
inline constexpr int Interrupted = 11;       // user interrupt of kernel work
inline constexpr int NothingCut = 12;        // a cut that would remove nothing
inline constexpr int ExchangeWriteFailed = 13;  // an exchange file that could not be written
inline constexpr int ModuleMissing = 14;        // a module of the program that could not be loaded
// Numbers older translators gave for runs that wrote nothing worth a message;
// no failure carries them.
inline constexpr int IgesWriteFailed = 87014;
inline constexpr int IgesWriteNothing = 98014;

}  // namespace kern::err

namespace kern {

// The message for an error number; unknown numbers give a generic text.
std::string ErrorText(int error);

}  // namespace kern
