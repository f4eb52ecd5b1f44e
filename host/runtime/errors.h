// The runtime's error mechanism on top of base::Error: the host's error sink for errors that
// would otherwise leave a handler into the message loop, and the "failing statement is
// skipped" mode that some procedures use.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "host/base/error.h"

namespace runtime {

// Receives every error that the runtime stops at a handler boundary, and every stored value
// that a property bag could not read. `where` names the place ("riDadude1.Click").
using ErrorSink = std::function<void(const base::Error& error, std::string_view where)>;
void SetErrorSink(ErrorSink sink);
void ReportError(const base::Error& error, std::string_view where);

// Any exception as a runtime error: base::Error as it is, others as error 5 with their text.
base::Error AsError(const std::exception& e);

// Runs `body`; an error is reported to the sink instead of leaving. Returns whether it ran
// to its end.
template <class F>
bool Guarded(std::string_view where, F&& body) {
    try {
        body();
        return true;
    } catch (const base::Error& e) {
        ReportError(e, where);
    } catch (const std::exception& e) {
        ReportError(AsError(e), where);
    }
    return false;
}

// The ignore-errors mode, statement by statement:
//     runtime::ResumeNext next;
//     next([&] { EndAllSubclasses(); });
//     next([&] { m_tip.Destroy(); });
// A failing statement is skipped and the next one runs; Err() holds the last error.
class ResumeNext {
  public:
    template <class F>
    ResumeNext& operator()(F&& statement) {
        try {
            statement();
        } catch (const base::Error& e) {
            m_err = e;
        } catch (const std::exception& e) {
            m_err = AsError(e);
        }
        return *this;
    }
    const base::Error& Err() const { return m_err; }
    int32_t Number() const { return m_err.number; }
    void Clear() { m_err = base::Error(); }

  private:
    base::Error m_err;
};

}  // namespace runtime
