#include "base/format/amount_parser.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qf {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Advances over one or more ASCII digits; false when there is none.
bool skipDigits(const std::string &text, std::size_t &pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos > start;
}

// sign? digits ("." digits)? ([eE] sign? digits)?
bool isPlainDecimal(const std::string &text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    if (!skipDigits(text, pos))
        return false;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (!skipDigits(text, pos))
            return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        if (!skipDigits(text, pos))
            return false;
    }
    return pos == text.size();
}

} // namespace

std::optional<double> parseAmount(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Anything outside ASCII (full-width digits, currency signs) is rejected
    // by the grammar; converting first keeps the check on plain bytes.
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    const std::string ascii = trimmed.toStdString();
    if (!isPlainDecimal(ascii))
        return std::nullopt;

    // from_chars does not take a leading '+'.
    const std::size_t start = ascii[0] == '+' ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
    // Out of range (beyond the largest double, or so small it would silently
    // become zero) is refused rather than guessed.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace qf
