#pragma once
// The one way the core reports a failure: a Result holds either a value or the
// message to show (already in the words the user reads). Readers, writers and
// checks return it; windows show the message, tests compare it.

#include <QString>
#include <utility>
#include <variant>

struct Failure {
    QString message;
};

inline Failure fail(QString message) { return Failure{std::move(message)}; }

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
    Failure failure() const { return Failure{message()}; }

private:
    std::variant<T, Failure> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_message(std::move(failure.message)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString message() const { return m_message; }
    Failure failure() const { return Failure{m_message}; }

private:
    bool m_failed = false;
    QString m_message;
};

using Status = Result<void>;
