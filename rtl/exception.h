#pragma once
// The exception family every layer raises: an error is an object carrying the
// message text that is finally shown to a person.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The line of a file on which the error was met, 1 for the first, as an
    // editor counts them; 0 when the error names no line of a file.
    int Line() const noexcept { return line_; }
    // For the reader of a file that meets the error on its way out: the line,
    // and the message that now names the place.
    void SetLine(int line, std::string message) {
        line_ = line;
        message_ = std::move(message);
    }

private:
    std::string message_;
    int line_ = 0;
};

// A failed internal check (an argument that a caller must never pass).
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// A value or an index outside the range a fixed-size structure can take.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// A text that does not convert to the number or date asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be opened, read, created or written; the message names it.
// The system's own text of the cause travels apart as well, so that a step
// made of several file operations can report it under the file it was about.
class EFileError : public Exception {
public:
    EFileError(std::string message, std::string fileName, std::string systemText = std::string())
        : Exception(std::move(message)), fileName_(std::move(fileName)), systemText_(std::move(systemText)) {}
    const std::string& FileName() const noexcept { return fileName_; }
    const std::string& SystemText() const noexcept { return systemText_; }

private:
    std::string fileName_;
    std::string systemText_;
};

class EFOpenError : public EFileError {
public:
    using EFileError::EFileError;
};

class EFCreateError : public EFileError {
public:
    using EFileError::EFileError;
};

}  // namespace rtl
