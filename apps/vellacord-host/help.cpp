/*
 * Looks up a command's page in one table and returns it as it stands, or has Overview() assemble a
 * general text when no page matches. Overview() walks the commands in a fixed order, cuts sections
 * out of their pages with Section(), shifts some of them right with Indented() and sets the result
 * between three fixed pieces of text. The cutting goes by headings and blank lines, so the layout
 * of a page matters to the code and not just to its reader. The table is built once and only read
 * afterwards.
 */
#include "apps/vellacord-host/help.h"

#include <map>

namespace host {

namespace {

// The overview's parts; its list of commands is taken from the command pages, so that the two
// never disagree.
const char* kOverviewHead = R"(NAME
    vellacord-host - load, run, show and render forms of Vellacord controls

SYNOPSIS
)";

// Starts in the middle of the SYNOPSIS section: the heading stands at the end of kOverviewHead,
// and Overview() puts the commands' own synopsis lines between the two. It likewise ends with the
// bare COMMANDS heading, under which the generated list follows directly. A blank line added at
// either end would split a heading or a list in the printed text.
const char* kOverviewBody = R"(    vellacord-host COMMAND --help
    vellacord-host --version

DESCRIPTION
    The host loads the control server vellacord.ocx through the registry (ProgID, CLSID,
    server file, class factory), reads a form file, creates its controls and renders them
    headless, runs a script against them, or shows them in a real window.

    Without OCX the commands use the vellacord.ocx built beside the host. render, run, show
    and save register that server themselves when the registry does not know it, and say so
    when the registry names another one. $VELLACORD_OCX, when set, is the server used for that
    run whatever the registry names (the registry file is not changed). A relative OCX is taken
    from the current directory. The registry is the file $VELLACORD_REGISTRY, else
    $XDG_CONFIG_HOME/vellacord/registry.reg, else ~/.config/vellacord/registry.reg.

COMMANDS
)";

// Opens with its heading and no blank line of its own. The empty line above it in the output is
// the one Overview() writes after the last command's block.
const char* kOverviewTail = R"(EXIT STATUS
    0  success
    1  a script line could not be understood, or a usage error
    2  the form or the server could not be loaded (or written), or there is no display

SEE ALSO
    apps/vellacord-host/README.md for form files and the script language.
)";

// The order in which the overview lists the commands. The table of pages cannot supply it, since a
// std::map iterates by sorted key and would start with register. Each name here needs a page,
// because Overview() fetches it with at(), which throws std::out_of_range for a missing key. A
// page whose name is left out here can still be printed by itself but does not appear in the
// overview.
constexpr const char* kCommandOrder[] = {"render",   "run",        "show",   "save",
                                         "register", "unregister", "typelib"};

// Section() relies on the layout of these texts: a heading stands alone at the start of its line,
// a blank line ends a section, and SYNOPSIS, OPTIONS and EXIT STATUS have no blank line inside, or
// the overview would lose what follows it. The literals are raw strings, so a closing parenthesis
// directly followed by a double quote would end the text early.
const std::map<std::string, const char*>& Pages() {
    // Built at the first call and kept for the rest of the run, so the reference handed out stays
    // valid and later calls cost only a lookup.
    static const std::map<std::string, const char*> pages = {
        {"render", R"(NAME
    vellacord-host render - draw a form headless into a PNG file

SYNOPSIS
    vellacord-host render FORM [-o FILE.png] [--time MS] [--clock "YYYY-MM-DD HH:MM:SS"]
                          [--design] [--screen WxH]

DESCRIPTION
    Loads FORM on the virtual clock, runs it for MS milliseconds of virtual time and writes
    what the screen shows of the form's window to a PNG file. Problems in the form file are
    reported on standard error as FORM:LINE: message; the rest of the form still loads.

OPTIONS
    -o FILE.png    the output file (default: FORM with the extension .png)
    --time MS      virtual milliseconds to run before drawing (default 0)
    --clock "YYYY-MM-DD HH:MM:SS"
                   the moment the runtime's Now, Date and Time give when the form loads (as
                   the script command clock sets it); default the wall clock
    --design       create the controls in design mode (ambient UserMode False)
    --screen WxH   the screen size in pixels (default 1024x768)

EXIT STATUS
    0 written; 1 usage error; 2 the form, the server or the PNG could not be loaded or written.

EXAMPLE
    vellacord-host render examples/gallery.frm -o gallery.png --time 1100 \
        --clock "2026-12-21 14:05:08"
)"},
        {"run", R"(NAME
    vellacord-host run - run a script against a form

SYNOPSIS
    vellacord-host run FORM --script FILE

OPTIONS
    --script FILE  the script, one command per line ("-" reads standard input)

DESCRIPTION
    Loads FORM ("-" is an empty form of 640 x 480 pixels in the button face colour) and runs
    the script FILE ("-" reads standard input), one command per line; "#" starts a comment.
    Values are numbers, "strings" ("" for a quote), True, False or &H80000012&.

        new CLASS NAME [LEFT TOP WIDTH HEIGHT]   place a new control (twips)
        design | run                             ambient UserMode of later controls
        set NAME.MEMBER[(ARG, ...)] VALUE        property put
        setref NAME.MEMBER picture "FILE"        property put by reference
        setref NAME.MEMBER font "NAME" SIZE [bold] [italic] [underline]
        setref NAME.MEMBER control OTHER
        ambient NAME PROPERTY VALUE              UserMode, BackColor, ForeColor, DisplayName, Font
        get NAME.MEMBER[(ARG, ...)]              prints NAME.MEMBER = VALUE
        get clipboard                            prints clipboard = "TEXT" (Empty without)
        clipboard "TEXT"                         puts TEXT on the clipboard
        call NAME.MEMBER [ARG ...]               @OTHER passes a control
        mouse move|down|up NAME X Y [BUTTON [SHIFT]]
        click NAME X Y [BUTTON]
        dblclick NAME X Y
        key down|up NAME KEYCODE [SHIFT]         NAME "-": the focus window, which keeps it
        key press NAME ASCII
        type NAME "TEXT"
        focus NAME
        wait MS
        clock YYYY-MM-DD HH:MM:SS                Now, Date and Time give that moment from here
                                                 on; wait moves it on, timers keep their times
        answer msgbox N | answer menu N | answer cancel | answer dialog KEY=VALUE ...
                                                 (answer menu N chooses command id N)
        save NAME | reload NAME | destroy NAME
        pixel NAME|screen X Y | surface NAME X Y
        png NAME|screen FILE
        dispid NAME MEMBER
        objects                                  ends with blocks=N (live memory blocks)
        shell                                    help key commands add key="TEXT"
        printers                                 printer "NAME" driver="D" port="P" ...,
                                                 then the current printer and its settings
        threads                                  the sample workers and the open thread handles

    Output, in the order things happen: the results above, event NAME.EVENT[DISPID](ARGS),
    changed NAME.PROPERTY, error NAME.MEMBER NUMBER "DESCRIPTION" and unanswered msgbox
    "TITLE". After every command the host delivers every pending message without moving the
    clock; only wait and the input commands move it.

    Sample workers: the value entry:NAME is the start address (a Long) of the host's sample
    worker NAME, for a control that starts threads. entry:loop makes one turn each time the
    virtual clock passes a multiple of 100 ms; a turn reads the exit request in the 4-byte
    cell its parameter names and, when it is set, ends the thread with the number of turns
    made as its exit code. After every command, and at every multiple of 100 ms that wait or
    dblclick passes, the host waits (up to 5 s) until every sample worker waits for a turn, is
    held by a suspension or has ended, so a script prints the same on every run. threads
    prints "thread ID ENTRY turns=N suspend=C STATE" per worker in start order (STATE waiting,
    held, ended=CODE, or busy if it did not settle), then "threads open=N".

EXIT STATUS
    0 the script ran to its end; 1 a line could not be understood (its number is printed on
    standard error) or the script ended inside modal UI; 2 the form or the server could not be
    loaded.
)"},
        {"show", R"(NAME
    vellacord-host show - show a form in a real window

SYNOPSIS
    vellacord-host show FORM [--screenshot FILE.png --after MS]

DESCRIPTION
    Opens a window (SDL2) on the form and runs it on the real clock with the real mouse and
    keyboard: popups, tooltips, menus, message boxes and modal forms work as they do for a
    person. Enter and Esc go to the Default and Cancel controls. Closing the window unloads
    the form.

OPTIONS
    --screenshot FILE.png   after MS milliseconds write what the window shows and close it
    --after MS              (default 500)

EXIT STATUS
    0 the window was closed; 2 there is no display, or the form or the server could not be
    loaded.
)"},
        {"save", R"(NAME
    vellacord-host save - load a form file and write it back

SYNOPSIS
    vellacord-host save FORM [-o FILE]

OPTIONS
    -o FILE        the output file (default: standard output)

DESCRIPTION
    Loads FORM in design mode and writes it again, every control's properties through its
    WriteProperties, to FILE (default: standard output). A saved file loads to the same form.

EXIT STATUS
    0 written; 1 usage error; 2 the form or the server could not be loaded, or FILE written.
)"},
        {"register", R"(NAME
    vellacord-host register - register a control server

SYNOPSIS
    vellacord-host register [OCX]

DESCRIPTION
    Loads OCX (default: the vellacord.ocx built beside the host) and runs its
    DllRegisterServer, which writes its classes into the registry.

EXIT STATUS
    0 registered; 2 the server could not be loaded or registered.
)"},
        {"unregister", R"(NAME
    vellacord-host unregister - remove a control server from the registry

SYNOPSIS
    vellacord-host unregister [OCX]

DESCRIPTION
    Loads OCX (default: the vellacord.ocx built beside the host) and runs its
    DllUnregisterServer.

EXIT STATUS
    0 unregistered; 2 the server could not be loaded or unregistered.
)"},
        {"typelib", R"(NAME
    vellacord-host typelib - list a server's type library

SYNOPSIS
    vellacord-host typelib [OCX]

DESCRIPTION
    Prints the type library of OCX (default: the vellacord.ocx built beside the host) as
    IDL-like text: every type with its identifier and flags, every member with its dispatch
    id, kind, parameters, flags and help string, every enumeration with its values.

EXIT STATUS
    0 listed; 2 the server could not be loaded.
)"},
    };
    return pages;
}

}  // namespace

// Also decides what counts as a command: Main() rejects a name without a page before it looks at
// the other arguments. The match is exact, so "Render" is not "render".
bool HasHelpPage(const std::string& command) {
    return Pages().count(command) != 0;
}

namespace {

// The indented lines of a page's section, "" when it has none.
std::string Section(const std::string& page, const std::string& title) {
    // The newline in front ties the title to the start of a line, so the word inside running text
    // or an indented line does not match. It also means that a heading on the very first line of a
    // page is not found; for NAME, which opens the pages, the result would be "".
    size_t at = page.find("\n" + title + "\n");
    if (at == std::string::npos) return "";
    // Skips the newline before the title, the title and the newline after it. For SYNOPSIS, with 8
    // letters, the body begins at + 10.
    size_t begin = at + title.size() + 2;
    size_t end = page.find("\n\n", begin);
    // The + 1 keeps the newline of the section's last line: for a body "a" followed by a blank
    // line, end - begin is 1 and the two characters "a" and newline are returned. Callers can
    // therefore append sections to one another without adding separators. A section that closes
    // the page has no blank line after it and runs to the end of the text.
    return page.substr(begin, end == std::string::npos ? std::string::npos : end - begin + 1);
}

// Moves a block four columns to the right. Page lines already have four spaces, so they come out
// with eight, in the same column as the "options:" and "exit status:" labels above them. Empty
// input gives empty output.
std::string Indented(const std::string& lines) {
    std::string out;
    size_t begin = 0;
    while (begin < lines.size()) {
        size_t end = lines.find('\n', begin);
        // A last line without a newline is still taken, and it gains one in the output.
        if (end == std::string::npos) end = lines.size();
        out += "    " + lines.substr(begin, end - begin) + "\n";
        // Steps over the newline. When the text ends with one, begin becomes lines.size() and the
        // loop stops, so no line of bare spaces is added at the end.
        begin = end + 1;
    }
    return out;
}

// Collects two texts in one pass, because the synopsis of every command has to appear before the
// first entry of the command list. The synopsis lines are taken over unshifted, which keeps the
// continuation lines of a long one, such as render's, aligned under its first line.
std::string Overview() {
    std::string synopsis, commands;
    for (const char* command : kCommandOrder) {
        const std::string page = Pages().at(command);
        synopsis += Section(page, "SYNOPSIS");
        commands += "    " + std::string(command) + "\n";
        // Some pages, such as register's, have no OPTIONS section. Section() then gives "" and the
        // label is left out too, so that no empty heading is printed.
        std::string options = Section(page, "OPTIONS");
        if (!options.empty()) commands += "        options:\n" + Indented(options);
        // The extra newline closes the command's block with an empty line, which separates it from
        // the next command or from the closing text.
        commands += "        exit status:\n" + Indented(Section(page, "EXIT STATUS")) + "\n";
    }
    return kOverviewHead + synopsis + kOverviewBody + commands + kOverviewTail;
}

}  // namespace

std::string HelpPage(const std::string& command) {
    auto it = Pages().find(command);
    // The two branches have different types, a std::string and a const char*; the result is a
    // std::string either way, so the caller owns a copy and not a view into the table.
    return it == Pages().end() ? Overview() : it->second;
}

}  // namespace host
