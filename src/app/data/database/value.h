#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

namespace qf {

// One field of an insert form: either absent (the column keeps its default,
// or an update leaves it unchanged) or present with a value. For a nullable
// column T is std::optional<...>, so "present and empty" writes NULL.
template <typename T> class Value
{
public:
    Value() = default;

    template <typename U, typename = std::enable_if_t<std::is_constructible_v<T, U &&> &&
                                                      !std::is_same_v<std::remove_cvref_t<U>, Value>>>
    Value(U &&value) // NOLINT(google-explicit-constructor): forms read best as plain assignments
        : m_value(std::forward<U>(value))
        , m_present(true)
    {}

    static Value absent() { return Value(); }

    bool present() const { return m_present; }
    const T &value() const
    {
        if (!m_present)
            throw std::logic_error("Value::value() called on an absent field");
        return m_value;
    }
    // The value when present, otherwise the fallback.
    T valueOr(T fallback) const { return m_present ? m_value : std::move(fallback); }

    bool operator==(const Value &other) const
    {
        return m_present == other.m_present && (!m_present || m_value == other.m_value);
    }

private:
    T m_value{};
    bool m_present = false;
};

} // namespace qf
