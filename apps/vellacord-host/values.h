// Values as scripts and form files write them: numbers (decimal, &H hexadecimal, with an optional
// type suffix % & ! # @), "strings" with "" for a quote, True, False, Empty, Null and Nothing;
// and the way the host prints values back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/variant.h"

namespace host {

// "text" with every quote doubled.
std::string Quote(std::string_view text);

// Input echoed in a problem: its first 200 characters, then "..." when there is more.
std::string Excerpt(std::string_view text);

// A name a control can have: a letter, then letters, digits and underscores.
bool IsIdentifier(std::string_view name);

// A literal value; nullopt (and a reason) when the text is none.
std::optional<base::Variant> ParseValue(std::string_view text, std::string* error = nullptr);

// The text of a quoted token ("a ""b""" -> a "b"), or nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view token);

// A value as the host prints it: Empty, Null, True, False, integers in decimal, singles and
// doubles as the runtime writes numbers, strings quoted, objects as (TypeName), Nothing.
std::string FormatValue(const base::Variant& value);

// A stored value as a form file holds it: like FormatValue, with a type suffix wherever the
// plain number would read back as another type (so a reload stores the same types).
std::string StoredValueText(const base::Variant& value);

// Splits a line into tokens at blanks. A quoted string is one token; so is a parenthesised
// group with what it is attached to (b1.List(0, "a b")). A token starting with '#' ends the
// line. nullopt and a reason for an unterminated string or bracket.
std::optional<std::vector<std::string>> SplitTokens(std::string_view line,
                                                    std::string* error = nullptr);

// Splits "a, b, (c, d)" at the commas outside strings and brackets; blanks around items go.
std::vector<std::string> SplitArguments(std::string_view text);

}  // namespace host
