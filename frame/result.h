#pragma once
// The one way the core reports a failure: a Result holds either a value or the
// message to show (already in the words the user reads). Readers, writers and
// checks return it; windows show the message, tests compare it.

#include <QString>
#include <utility>
#include <variant>

struct Failure {
    QString message;
    // Where a check of a page failed: the object name of the control to give
    // the focus ("" for none) and, in a grid, the row to scroll to the top.
    QString focus;
    int row = -1;
};

inline Failure fail(QString message) { return Failure{std::move(message), {}, -1}; }
// A page check that failed: the message (empty: only the focus moves), the
// control to focus and the grid row at fault.
inline Failure failAt(QString focus, QString message, int row = -1)
{
    return Failure{std::move(message), std::move(focus), row};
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
