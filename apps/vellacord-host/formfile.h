// Form files: nested `Begin <ProgID> <Name> ... End` blocks of `Name = Value` lines. A control's
// extender values come first under the `Extender.` prefix; its stored properties follow, fonts
// as `BeginProperty <Name> ... EndProperty` groups and pictures as `Picture "<base64 of the
// original file>"`. The outermost block may be the form itself (`Begin VB.Form Form1`).
//
// A damaged file loads as far as it can: an unknown class, a line that is not understood or a
// value that cannot be read is reported with its line number and skipped.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "apps/vellacord-host/session.h"

namespace host {

struct FormLine {
    int line = 0;
    std::string name;
    std::string value;            // the value's text as written
    std::vector<FormLine> group;  // BeginProperty ... EndProperty
    bool isGroup = false;
};

struct FormBlock {
    int line = 0;
    std::string progId;
    std::string name;
    std::vector<FormLine> properties;
    std::vector<FormBlock> children;
};

struct FormProblem {
    int line = 0;
    std::string message;
};

struct FormDocument {
    std::string path;
    bool hasFormBlock = false;
    FormBlock form;  // progId "VB.Form"; children are the controls
    std::vector<FormProblem> problems;
};

// Parses the text (problems collected, never fatal).
FormDocument ParseForm(const std::string& text, const std::string& path);
// Reads the file; nullopt and a reason when it cannot be read at all.
std::optional<FormDocument> ReadFormFile(const std::string& path, std::string* error);

// The form's own settings from the document (size, caption, colours, font).
FormSettings FormSettingsOf(FormDocument& document);
// Creates every control of the document on the session's form; problems join the document's.
void LoadControls(Session& session, FormDocument& document);
// Prints the problems as "FILE:LINE: message" lines.
void ReportProblems(const FormDocument& document, std::ostream& err);

// The library ProgIDs the document's controls name, each once (not the intrinsic controls').
std::vector<std::string> LibraryProgIds(const FormDocument& document);

// The session's form and controls as a form file.
std::string WriteForm(Session& session);

// The base64 helpers that pictures use.
std::string EncodeBase64(const std::vector<uint8_t>& data);
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace host
