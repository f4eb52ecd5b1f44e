// vellacord-host: renders, runs, shows and saves forms of Vellacord controls; registers the
// control server and lists its type library.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/vellacord-host/clock.h"
#include "apps/vellacord-host/formfile.h"
#include "apps/vellacord-host/help.h"
#include "apps/vellacord-host/script.h"
#include "apps/vellacord-host/server.h"
#include "apps/vellacord-host/session.h"
#include "apps/vellacord-host/window.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/ole/registry.h"
#include "host/platform/user/user.h"

namespace host {
namespace {

using Args = std::vector<std::string>;

// Returns the exit code, so that a command can report and leave in one statement.
int Usage(const std::string& command, const std::string& message) {
    std::cerr << "vellacord-host " << command << ": " << message << "\n"
              << "Try 'vellacord-host " << command << " --help'.\n";
    return kExitScript;
}

// Looks at every argument, wherever it stands, so a help request wins over mistakes elsewhere on
// the line. An option's value counts as well: "-o -h" asks for help.
bool WantsHelp(const Args& args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Reads the value after an option; false when it is missing.
bool OptionValue(const Args& args, size_t& i, std::string& out) {
    // `i` moves on to the value, so the caller's loop continues behind it: for "-o a.png form.frm"
    // it goes from 0 to 1 and the loop's own step leads to form.frm. The value may begin with a
    // dash. When nothing follows, `i` and `out` stay as they were.
    if (i + 1 >= args.size()) return false;
    out = args[++i];
    return true;
}

// Accepts 0 to 86400000, which is one day and fits an int. `out` is written only on success, so a
// default set by the caller survives a bad value.
bool ParseMs(const std::string& text, int& out) {
    try {
        size_t used = 0;
        long value = std::stol(text, &used);
        // std::stol stops at the first character it cannot use, so comparing the length turns away
        // "10ms", where it used 2 of 4. Text without a number or out of range makes it throw,
        // which ends in false as well.
        if (used != text.size() || value < 0 || value > 24L * 3600 * 1000) return false;
        out = static_cast<int>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Has to succeed before a form is loaded; the callers chain it with LoadForm through ||, so a
// failure here leaves the form unopened. Both print their own message, and the caller just returns
// kExitLoad.
bool Connect(Session& session, const std::string& command) {
    std::string error;
    if (UseServer(std::cerr, &error)) return true;
    std::cerr << "vellacord-host " << command << ": " << error << "\n";
    return false;
}

// Loads FORM ("-" for the empty form when `allowEmpty`) into the session.
bool LoadForm(Session& session, const std::string& command, const std::string& path,
              bool allowEmpty) {
    if (allowEmpty && path == "-") {
        session.OpenForm(FormSettings{});
        return true;
    }
    std::string error;
    auto doc = ReadFormFile(path, &error);
    // Checked before the session opens anything, so an unreadable file leaves it without a form.
    if (!doc) {
        std::cerr << "vellacord-host " << command << ": " << error << "\n";
        return false;
    }
    FormSettings settings = FormSettingsOf(*doc);
    session.OpenForm(settings);
    LoadControls(session, *doc);
    // Problems found in the form are printed but do not make the load fail; the function still
    // returns true.
    ReportProblems(*doc, std::cerr);
    session.Pump();
    return true;
}

// Reads all arguments before it creates the session, so a usage error costs no server or form
// load. When an option is repeated, the last one counts.
int Render(const Args& args) {
    std::string form, output;
    int timeMs = 0;
    bool design = false;
    std::optional<double> clock;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "-o") {
            if (!OptionValue(args, i, output)) return Usage("render", "-o needs a file");
        } else if (a == "--time") {
            if (!OptionValue(args, i, v) || !ParseMs(v, timeMs))
                return Usage("render", "--time needs milliseconds");
        } else if (a == "--clock") {
            double date = 0;
            if (!OptionValue(args, i, v) || !ParseClock(v, &date))
                return Usage("render", "--clock needs \"YYYY-MM-DD HH:MM:SS\"");
            // Just remembered here. SetClock waits until the whole command line has been accepted.
            clock = date;
        } else if (a == "--design") {
            design = true;
        } else if (a == "--screen") {
            int w = 0, h = 0;
            char x = 0;
            // A missing value becomes an empty stream, on which the first read fails, so it ends
            // in the same message as a malformed one.
            std::istringstream in(OptionValue(args, i, v) ? v : "");
            // "1024x768" gives 1024, 'x' and 768. The separator must be a small x, and both sizes
            // must lie between 1 and 16384.
            if (!(in >> w >> x >> h) || x != 'x' || w < 1 || h < 1 || w > 16384 || h > 16384)
                return Usage("render", "--screen needs WIDTHxHEIGHT");
            user::SetScreenSize(w, h);
        } else if (form.empty() && (a == "-" || a[0] != '-')) {
            // A lone "-" is the one argument with a leading dash that can be a form. A second form
            // name falls through to the error below, since `form` is no longer empty.
            form = a;
        } else {
            return Usage("render", "unexpected argument " + a);
        }
    }
    if (form.empty()) return Usage("render", "which FORM?");
    if (output.empty()) {
        output = form == "-" ? "form.png" : form;
        size_t dot = output.find_last_of('.');
        size_t slash = output.find_last_of('/');
        // A dot counts as the start of an extension only when it comes after the last slash. In
        // "examples/gallery.frm" the dot is at 16 and the slash at 8, so the result is
        // "examples/gallery.png"; in "v1.2/gallery" the dot belongs to the directory and the name
        // becomes "v1.2/gallery.png".
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            output.erase(dot);
        if (form != "-") output += ".png";
    }
    // Before the form loads, so that its controls see the moment from their creation on.
    if (clock) SetClock(*clock);
    Session session(std::cout, std::cerr);
    // Set before the form loads, because the controls are created during the load.
    session.SetUserMode(!design);
    if (!Connect(session, "render") || !LoadForm(session, "render", form, true)) return kExitLoad;
    if (timeMs > 0) user::RunFor(static_cast<uint64_t>(timeMs));
    session.Pump();
    std::string error;
    if (!gdi::WritePng(*FormImage(session), output, &error)) {
        std::cerr << "vellacord-host render: cannot write " << output << ": " << error << "\n";
        return kExitLoad;
    }
    return kExitOk;
}

// Reads the complete script before the session exists. An unreadable script is thus reported
// without loading the server, and a script from standard input starts only once that input has
// ended.
int Run(const Args& args) {
    std::string form, script;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--script") {
            if (!OptionValue(args, i, script)) return Usage("run", "--script needs a file");
        } else if (form.empty() && (a == "-" || a[0] != '-')) {
            form = a;
        } else {
            return Usage("run", "unexpected argument " + a);
        }
    }
    if (form.empty()) return Usage("run", "which FORM?");
    if (script.empty()) return Usage("run", "--script FILE is missing");
    std::vector<std::string> lines;
    {
        // The block closes the file before the script runs.
        std::ifstream file;
        std::istream* in = &std::cin;
        if (script != "-") {
            std::error_code ec;
            // Tested separately because on Linux opening a directory for reading can succeed, and
            // it would then look like an empty script. With the error_code overload a missing path
            // does not throw but goes on to the open below, which reports it.
            if (std::filesystem::is_directory(script, ec)) {
                std::cerr << "vellacord-host run: " << script << " is a directory\n";
                return kExitLoad;
            }
            file.open(script);
            if (!file) {
                std::cerr << "vellacord-host run: cannot read " << script << "\n";
                return kExitScript;
            }
            in = &file;
        }
        for (std::string line; std::getline(*in, line);) lines.push_back(line);
    }
    Session session(std::cout, std::cerr);
    session.SetEcho(true);
    if (!Connect(session, "run") || !LoadForm(session, "run", form, true)) return kExitLoad;
    // The name "stdin" stands in for "-" as the script's name. `lines` is moved away and must not
    // be used after this.
    int status = Script(session, std::move(lines), script == "-" ? "stdin" : script).Run();
    std::cout.flush();
    return status;
}

int Show(const Args& args) {
    std::string form;
    ShowOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--screenshot") {
            if (!OptionValue(args, i, v)) return Usage("show", "--screenshot needs a file");
            options.screenshot = v;
        } else if (a == "--after") {
            if (!OptionValue(args, i, v) || !ParseMs(v, options.afterMs))
                return Usage("show", "--after needs milliseconds");
        } else if (form.empty() && (a == "-" || a[0] != '-')) {
            form = a;
        } else {
            return Usage("show", "unexpected argument " + a);
        }
    }
    if (form.empty()) return Usage("show", "which FORM?");
    std::string reason;
    // Comes before the server and the form, so that without a display neither is touched.
    if (!DisplayAvailable(&reason)) {
        std::cerr << "vellacord-host show: no display: " << reason << "\n";
        return kExitLoad;
    }
    // Timers and input of a real window run on the real clock from the start.
    kernel::clock::UseRealClock(true);
    Session session(std::cout, std::cerr);
    if (!Connect(session, "show") || !LoadForm(session, "show", form, true)) return kExitLoad;
    return RunRealWindow(session, options);
}

// Takes no "-" for the form, unlike the other commands that load one: it would be reported as an
// unexpected argument.
int Save(const Args& args) {
    std::string form, output;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o") {
            if (!OptionValue(args, i, output)) return Usage("save", "-o needs a file");
        } else if (form.empty() && a[0] != '-') {
            form = a;
        } else {
            return Usage("save", "unexpected argument " + a);
        }
    }
    if (form.empty()) return Usage("save", "which FORM?");
    Session session(std::cout, std::cerr);
    session.SetUserMode(false);
    if (!Connect(session, "save") || !LoadForm(session, "save", form, false)) return kExitLoad;
    // The text is complete before the output file is opened and thereby emptied, so the order also
    // holds when FORM and the output are the same file.
    std::string text = WriteForm(session);
    if (output.empty()) {
        std::cout << text;
        return kExitOk;
    }
    // Binary mode writes the line ends just as WriteForm produced them.
    std::ofstream out(output, std::ios::binary);
    // A failed open leaves the stream in a failed state, so this one test covers the open as well
    // as the write.
    if (!(out << text)) {
        std::cerr << "vellacord-host save: cannot write " << output << "\n";
        return kExitLoad;
    }
    return kExitOk;
}

// Has three outcomes that callers must tell apart: no value after a usage error, an empty string
// when no server file was found, and otherwise the path. The message is already printed in the
// first two cases, so callers test for them in that order and just return kExitScript or
// kExitLoad.
std::optional<std::string> ServerArgument(const std::string& command, const Args& args) {
    if (args.size() > 1) {
        Usage(command, "expected at most one OCX");
        return std::nullopt;
    }
    std::string ocx = args.empty() ? DefaultServerPath() : ServerFile(args[0]);
    if (ocx.empty()) {
        std::cerr << "vellacord-host " << command << ": the control server vellacord.ocx was not "
                  << "found beside the host\n";
        return std::string();
    }
    return ocx;
}

// Does both directions, since they differ only in the call made and the words printed.
int Register(const Args& args, bool undo) {
    const char* command = undo ? "unregister" : "register";
    auto ocx = ServerArgument(command, args);
    if (!ocx) return kExitScript;
    if (ocx->empty()) return kExitLoad;
    std::string error;
    HRESULT hr =
        undo ? ole::UnregisterServerFile(*ocx, &error) : ole::RegisterServerFile(*ocx, &error);
    // FAILED is true for negative results only; a success code other than S_OK still counts as
    // done.
    if (FAILED(hr)) {
        std::cerr << "vellacord-host " << command << ": " << *ocx << ": "
                  << (error.empty() ? "failed" : error) << "\n";
        return kExitLoad;
    }
    std::cout << (undo ? "unregistered " : "registered ") << *ocx << " " << (undo ? "from " : "in ")
              << ole::registry::DefaultPath() << "\n";
    return kExitOk;
}

int TypeLib(const Args& args) {
    auto ocx = ServerArgument("typelib", args);
    if (!ocx) return kExitScript;
    if (ocx->empty()) return kExitLoad;
    std::string error;
    auto text = TypeLibraryText(*ocx, &error);
    if (!text) {
        std::cerr << "vellacord-host typelib: " << *ocx << ": " << error << "\n";
        return kExitLoad;
    }
    std::cout << *text;
    // Ends the output with a newline without doubling one that is there. The test for empty text
    // has to come first, as back() needs a character.
    if (!text->empty() && text->back() != '\n') std::cout << "\n";
    return kExitOk;
}

int Main(int argc, char** argv) {
    Args all(argv + 1, argv + argc);
    if (all.empty()) {
        // Help that nobody asked for goes to standard error with a failing exit code; help on
        // request goes to standard output with kExitOk.
        std::cerr << HelpPage("");
        return kExitScript;
    }
    std::string command = all[0];
    Args args(all.begin() + 1, all.end());
    if (command == "--version") {
        std::cout << "vellacord-host " << VELLACORD_VERSION << "\n";
        return kExitOk;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        // "help run" prints the page of run, and a name without a page gives the overview.
        std::cout << HelpPage(args.empty() ? "" : args[0]);
        return kExitOk;
    }
    // Must stand before the help test below: HelpPage answers an unknown name with the overview,
    // so "foo --help" would otherwise end as a success.
    if (!HasHelpPage(command)) {
        std::cerr << "vellacord-host: unknown command " << command << "\n\n" << HelpPage("");
        return kExitScript;
    }
    // Tested before the command runs, so asking for help loads nothing and needs no FORM.
    if (WantsHelp(args)) {
        std::cout << HelpPage(command);
        return kExitOk;
    }
    if (command == "render") return Render(args);
    if (command == "run") return Run(args);
    if (command == "show") return Show(args);
    if (command == "save") return Save(args);
    if (command == "register") return Register(args, false);
    if (command == "unregister") return Register(args, true);
    // Only typelib is left here, because names without a page were turned away above. A command
    // added to the pages needs its own branch before this line, or it would list a type library.
    return TypeLib(args);
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    return host::Main(argc, argv);
}
