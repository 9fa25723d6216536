#pragma once
// The one way the core reports a failure: a Result holds either a value or the
// message to show (already in the words the user reads). Readers, writers and
// checks return it; windows show the message, tests compare it.

#include <QString>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>

// The field of a page a failed check points at: the value of the page's own
// field enumeration, kept with the enumeration's type so that only that page
// (or a test naming the same enumeration) reads it back.
struct FieldRef {
    std::type_index type = typeid(void);
    int value = -1;
};

struct Failure {
    QString message;
    // In a grid, the cell at fault (-1: none named): its row scrolls to the
    // top, and the cell, when the column is named too, becomes current. The
    // column is the grid's own, as its page shows it.
    int row = -1;
    int column = -1;
    // Where a check of a page failed, as the page's field enumeration.
    std::optional<FieldRef> field;

    // The field as the enumeration F, when the failure names a field of that type.
    template <typename F>
        requires std::is_enum_v<F>
    std::optional<F> fieldOf() const
    {
        if (field && field->type == std::type_index(typeid(F)))
            return F(field->value);
        return std::nullopt;
    }
    template <typename F>
        requires std::is_enum_v<F>
    bool isAt(F f) const
    {
        const auto at = fieldOf<F>();
        return at && *at == f;
    }
};

inline Failure fail(QString message) { return Failure{std::move(message), -1, -1, std::nullopt}; }
// A page check that failed: the field to focus (the page's field enumeration),
// the message (empty: only the focus moves) and the grid cell at fault (its
// row, and the column whose value was refused).
template <typename F>
    requires std::is_enum_v<F>
Failure failAt(F field, QString message, int row = -1, int column = -1)
{
    return Failure{std::move(message), row, column, FieldRef{typeid(F), int(field)}};
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }

    // Empty when the result holds a value.
    QString message() const { return ok() ? QString() : std::get<1>(m_state).message; }
    Failure failure() const { return ok() ? Failure{} : std::get<1>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString message() const { return m_failure.message; }
    Failure failure() const { return m_failure; }

private:
    bool m_failed = false;
    Failure m_failure;
};

using Status = Result<void>;
