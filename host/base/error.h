#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace base {

// A runtime error as the control code raises and catches it: a number, the object that raised
// it and a text. Thrown as a C++ exception; the runtime catches it at the dispatch boundary.
struct Error : std::exception {
    int32_t number = 0;
    std::string source;
    std::string description;

    Error() = default;
    Error(int32_t number, std::string source, std::string description);
    const char* what() const noexcept override;
};

// Throws base::Error; an empty description takes the standard text of the number.
[[noreturn]] void Raise(int32_t number, std::string source = "", std::string description = "");

// The runtime's own message for a standard error number ("Application-defined or
// object-defined error" for numbers it does not know).
std::string StandardErrorText(int32_t number);

// Frequently raised numbers.
constexpr int32_t kErrInvalidCall = 5;
constexpr int32_t kErrOverflow = 6;
constexpr int32_t kErrOutOfMemory = 7;
constexpr int32_t kErrSubscript = 9;
constexpr int32_t kErrDivisionByZero = 11;
constexpr int32_t kErrTypeMismatch = 13;
constexpr int32_t kErrObjectVariable = 91;
constexpr int32_t kErrInvalidProperty = 380;
constexpr int32_t kErrReadOnlyRuntime = 382;
constexpr int32_t kErrNotAllowed = 387;
constexpr int32_t kErrWriteOnly = 393;
constexpr int32_t kErrObjectRequired = 424;
constexpr int32_t kErrNoSuchMember = 438;

}  // namespace base
