#pragma once
// The exchange reader program kept running as a server (see
// kernel/ExchangeReaderOrder.h): each order is carried out by a process the
// prepared server forks, which spares every read the start of a program
// and the preparation of the readers. The server starts with the first
// order, again when the program named changes or the server went away,
// and ends with this process.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/ChildProcess.h"

// As RunChildProcess, for the order's arguments: the process carrying out
// the order is stopped after the time-out or when poll answers true.
ChildResult RunReaderOrder(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout, const std::function<bool()>& poll);
