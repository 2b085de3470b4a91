#pragma once

#include <QString>

#include <optional>

namespace qf::form_checks {

// Why a typed amount cannot be stored ("Required", not a positive number,
// more than cents); none when it can.
std::optional<QString> amountError(const QString &text);

// The text trimmed, or none when nothing is left.
std::optional<QString> optionalText(const QString &text);

} // namespace qf::form_checks
