/*
 * Builds and throws the runtime's numbered errors and holds their standard English texts. A caller
 * normally goes through Raise, which looks up a text when none is given, packs number, source and
 * text into an Error and throws it. Code that catches the Error can read the three fields
 * directly, or get the text alone through the std::exception interface. Nothing here keeps state
 * between calls, so the outcome depends only on the arguments.
 */
#include "host/base/error.h"

#include <utility>

namespace base {

// The strings are taken by value and moved into the members. No standard text is filled in here:
// an Error built directly with an empty description keeps it empty, unlike one thrown by Raise.
Error::Error(int32_t number, std::string source, std::string description)
    : number(number), source(std::move(source)), description(std::move(description)) {}

// The pointer refers to the description member, so it is valid only while this Error lives and its
// description stays unchanged. Copy the text if it must outlast the catch block.
const char* Error::what() const noexcept {
    return description.c_str();
}

// This never returns, so callers need no return statement after it. For example, Raise(6) throws
// an Error with number 6, an empty source and the description "Overflow".
void Raise(int32_t number, std::string source, std::string description) {
    // An empty description counts as not given. The lookup must come before the throw, because the
    // constructor stores whatever text it receives.
    if (description.empty()) description = StandardErrorText(number);
    throw Error(number, std::move(source), std::move(description));
}

// Looks the number up by exact match and returns a fresh string. The texts are fixed and have no
// placeholders, so details such as a file name must come in through the description passed to
// Raise.
std::string StandardErrorText(int32_t number) {
    switch (number) {
        case 3:
            return "Return without GoSub";
        case 5:
            return "Invalid procedure call or argument";
        case 6:
            return "Overflow";
        case 7:
            return "Out of memory";
        case 9:
            return "Subscript out of range";
        case 10:
            return "This array is fixed or temporarily locked";
        case 11:
            return "Division by zero";
        case 13:
            return "Type mismatch";
        case 14:
            return "Out of string space";
        case 28:
            return "Out of stack space";
        case 35:
            return "Sub or Function not defined";
        case 48:
            return "Error in loading DLL";
        case 51:
            return "Internal error";
        case 52:
            return "Bad file name or number";
        case 53:
            return "File not found";
        case 57:
            return "Device I/O error";
        case 58:
            return "File already exists";
        case 61:
            return "Disk full";
        case 62:
            return "Input past end of file";
        case 67:
            return "Too many files";
        case 68:
            return "Device unavailable";
        case 70:
            return "Permission denied";
        case 71:
            return "Disk not ready";
        case 75:
            return "Path/File access error";
        case 76:
            return "Path not found";
        case 91:
            return "Object variable or With block variable not set";
        case 92:
            return "For loop not initialized";
        case 93:
            return "Invalid pattern string";
        case 94:
            return "Invalid use of Null";
        case 321:
            return "Invalid file format";
        case 339:
            return "Component not correctly registered";
        case 340:
            return "Control array element does not exist";
        case 343:
            return "Object not an array";
        case 360:
            return "Object already loaded";
        case 361:
            return "Can't load or unload this object";
        case 364:
            return "Object was unloaded";
        case 380:
            return "Invalid property value";
        case 381:
            return "Invalid property array index";
        case 382:
            return "Set not supported at runtime";
        case 383:
            return "Set not supported (read-only property)";
        case 385:
            return "Need property array index";
        case 387:
            return "Set not permitted";
        case 393:
            return "Get not supported at runtime";
        case 394:
            return "Get not supported (write-only property)";
        case 400:
            return "Form already displayed; can't show modally";
        case 401:
            return "Can't show non-modal form when modal form is displayed";
        case 422:
            return "Property not found";
        case 423:
            return "Property or method not found";
        case 424:
            return "Object required";
        case 429:
            return "ActiveX component can't create object";
        case 430:
            return "Class does not support Automation or does not support expected interface";
        case 438:
            return "Object doesn't support this property or method";
        case 440:
            return "Automation error";
        case 445:
            return "Object doesn't support this action";
        case 446:
            return "Object doesn't support named arguments";
        case 448:
            return "Named argument not found";
        case 449:
            return "Argument not optional";
        case 450:
            return "Wrong number of arguments or invalid property assignment";
        case 451:
            return "Property let procedure not defined and property get procedure did not return "
                   "an object";
        case 453:
            return "Specified DLL function not found";
        case 461:
            return "Method or data member not found";
        case 480:
            return "Can't create AutoRedraw image";
        case 481:
            return "Invalid picture";
        case 482:
            return "Printer error";
        // Zero, negative numbers and numbers an application chose for itself also end here, so
        // this function returns a non-empty text for every input.
        default:
            return "Application-defined or object-defined error";
    }
}

}  // namespace base
