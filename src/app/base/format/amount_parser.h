#pragma once

#include <QString>

#include <optional>

namespace qf {

// Reads an amount typed by the user. After trimming white space the text must
// be a plain decimal number: an optional sign, one or more digits, optionally
// a point followed by one or more digits, optionally an exponent ("e" or "E",
// an optional sign, one or more digits). Grouping commas, currency signs,
// ".5", "5.", "NaN", "Infinity" and empty text are rejected, as is a number
// too large or too small for a double. Zero and negative numbers are accepted; callers
// decide whether they are valid for their field.
std::optional<double> parseAmount(const QString &text);

} // namespace qf
