// Replacing a file whole, so that it is never lost half-written: the text goes to a temporary
// file beside it (beside the file a link names; the link stays a link), is flushed to disk and
// renamed over it, keeping the old file's mode. On any failure the temporary file is removed and
// the old file is as it was. A file without any write bit is refused, even where the process
// could write it (root).
#pragma once

#include <string>
#include <string_view>

namespace ole {

// False with "FILE: why" in `error` when the file could not be replaced.
bool ReplaceFile(const std::string& path, std::string_view text, std::string* error);

}  // namespace ole
