/*
 * Keeps one error sink for the whole process, sends reports to it or, while none is set, to
 * stderr, and turns standard exceptions into base::Error.
 */
#include "host/runtime/errors.h"

#include <cstdio>

namespace runtime {

namespace {

ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

}  // namespace

void SetErrorSink(ErrorSink sink) {
    Sink() = std::move(sink);
}

void ReportError(const base::Error& error, std::string_view where) {
    if (Sink()) {
        Sink()(error, where);
        return;
    }
    std::fprintf(stderr, "vellacord: error %d in %.*s: %s\n", error.number,
                 static_cast<int>(where.size()), where.data(), error.description.c_str());
}

base::Error AsError(const std::exception& e) {
    // Looks at the dynamic type, so a base::Error caught as std::exception keeps its own number.
    if (auto* error = dynamic_cast<const base::Error*>(&e)) return *error;
    return base::Error(5, "", e.what());
}

}  // namespace runtime
