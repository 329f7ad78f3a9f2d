#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// The runtime errors the program's handlers catch by kind.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message = QString())
        : std::runtime_error(message.toStdString()), msg(message) {}
    QString Message() const { return msg; }
    // The error number shown by the last-chance handler; 0 when none applies.
    virtual int ErrorNumber() const { return 0; }

private:
    QString msg;
};

class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    int ErrorNumber() const override { return 1; }
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    int ErrorNumber() const override { return 2; }
};

class TypeMismatchException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    int ErrorNumber() const override { return 3; }
};

// A file that could not be written: the old file is kept. Why, as the system's error number
// where there is one (0 for none).
class IOException : public RuntimeException {
public:
    explicit IOException(const QString& message = QString(), int why = 0) : RuntimeException(message), why(why) {}
    int ErrorNumber() const override { return 4; }
    int Why() const { return why; }

private:
    int why;
};

} // namespace platform
