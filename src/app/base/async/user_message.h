#pragma once

#include <QString>

#include <exception>

namespace qf {

// The text a user sees after "…: " for a failure. Every error of the program
// carries that text as its what(); this is the one place that reads it, so
// futures and live queries word a failure the same way.
QString userMessage(const std::exception &error);

} // namespace qf
