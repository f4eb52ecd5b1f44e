/*
 * Builds the printer list from an environment variable on first use and keeps it in one static
 * vector that ReloadPrinters refills in place.
 */
#include <cstdlib>
#include <sstream>

#include "host/platform/comdlg/comdlg.h"

namespace comdlg {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::vector<Printer> FromSetting() {
    const char* setting = std::getenv("VELLACORD_PRINTERS");
    // An unset variable gives one default printer, whereas a variable set to nothing gives an
    // empty list.
    if (setting == nullptr) return {{"Vellacord Printer", "winspool", "FILE:"}};
    std::vector<Printer> printers;
    for (const std::string& entry : Split(setting, ';')) {
        if (entry.empty()) continue;
        std::vector<std::string> fields = Split(entry, '|');
        // Missing fields become empty and then take the defaults, so "Office" alone yields Office,
        // winspool and FILE:.
        fields.resize(3);
        if (fields[0].empty()) continue;
        printers.push_back({fields[0], fields[1].empty() ? "winspool" : fields[1],
                            fields[2].empty() ? "FILE:" : fields[2]});
    }
    return printers;
}

std::vector<Printer>& List() {
    static std::vector<Printer> printers = FromSetting();
    return printers;
}

}  // namespace

const std::vector<Printer>& Printers() {
    return List();
}

void ReloadPrinters() {
    List() = FromSetting();
}

}  // namespace comdlg
