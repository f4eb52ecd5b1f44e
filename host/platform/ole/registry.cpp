#include "host/platform/ole/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "host/platform/ole/replace.h"

namespace ole::registry {

// Each factory sets the type and the one member that goes with it, so readers must check type
// before they use text, dword or bytes.
Value Value::String(std::string text) {
    Value v;
    v.type = ValueType::String;
    v.text = std::move(text);
    return v;
}

Value Value::Dword(uint32_t value) {
    Value v;
    v.type = ValueType::Dword;
    v.dword = value;
    return v;
}

Value Value::Binary(std::vector<uint8_t> bytes) {
    Value v;
    v.type = ValueType::Binary;
    v.bytes = std::move(bytes);
    return v;
}

namespace {

// A path must begin with one of these full names; short forms such as HKCR are refused.
constexpr std::array<std::string_view, 5> kHives = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                    "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                                    "HKEY_CURRENT_CONFIG"};

// Folds A to Z only, independent of the locale; bytes outside ASCII stay as they are, so accented
// letters still differ by case.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

// Splits "A\B\C" into its parts; an empty part (a doubled or trailing backslash) makes the path
// invalid, reported as an empty list.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The <= gives a trailing backslash one more round: for "A\" start reaches 2, the size, and
    // the empty part found there rejects the path. An empty path fails the same way. The parts are
    // views into path and must not outlive it.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end == start) return {};
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsHive(std::string_view name) {
    return std::any_of(kHives.begin(), kHives.end(),
                       [&](std::string_view h) { return SameName(h, name); });
}

}  // namespace

struct Registry::Key {
    std::string name;
    std::map<std::string, std::unique_ptr<Key>> children;  // by lower-case name
    std::vector<std::pair<std::string, Value>> values;
    // The `;` lines of the key's section, each with the number of values that stood before it.
    std::vector<std::pair<size_t, std::string>> comments;

    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // A file decides how deep keys nest: the tree is taken apart without recursion.
    ~Key() {
        std::vector<std::unique_ptr<Key>> pending;
        auto adopt = [&](Key& key) {
            for (auto& entry : key.children) pending.push_back(std::move(entry.second));
            key.children.clear();
        };
        adopt(*this);
        while (!pending.empty()) {
            std::unique_ptr<Key> key = std::move(pending.back());
            pending.pop_back();
            adopt(*key);
        }
    }

    Key* Child(std::string_view childName) const {
        auto it = children.find(Lower(childName));
        return it == children.end() ? nullptr : it->second.get();
    }
    Key* AddChild(std::string_view childName) {
        auto& slot = children[Lower(childName)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = std::string(childName);
        }
        return slot.get();
    }
    std::unique_ptr<Key> Clone() const {
        auto copy = std::make_unique<Key>();
        std::vector<std::pair<const Key*, Key*>> pending{{this, copy.get()}};
        while (!pending.empty()) {
            auto [from, to] = pending.back();
            pending.pop_back();
            to->name = from->name;
            to->values = from->values;
            to->comments = from->comments;
            for (const auto& [lower, child] : from->children) {
                auto& slot = to->children[lower];
                slot = std::make_unique<Key>();
                pending.emplace_back(child.get(), slot.get());
            }
        }
        return copy;
    }
    const Value* FindValue(std::string_view valueName) const {
        for (const auto& [n, v] : values)
            if (SameName(n, valueName)) return &v;
        return nullptr;
    }
};

namespace {

// Visits every key below `root`, parents before children, with its full path. The path is one
// buffer grown and cut back as the walk goes down and up, so a deep tree costs neither stack
// nor a copy of the path per key.
template <class Visit>
void Walk(const Registry::Key& root, Visit visit) {
    using Iterator = decltype(root.children.begin());
    struct Frame {
        const Registry::Key* key;
        Iterator next;
        size_t pathLength;
    };
    std::string path;
    std::vector<Frame> stack{{&root, root.children.begin(), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.key->children.end()) {
            path.resize(top.pathLength);
            stack.pop_back();
            continue;
        }
        const Registry::Key& child = *top.next->second;
        ++top.next;
        size_t before = path.size();
        if (before) path += '\\';
        path += child.name;
        visit(child, path);
        stack.push_back({&child, child.children.begin(), before});
    }
}

}  // namespace

Registry::Registry() : m_root(std::make_unique<Key>()) {}
Registry::Registry(const Registry& other) : m_root(other.m_root->Clone()) {}
Registry& Registry::operator=(const Registry& other) {
    // The clone is complete before the old tree is released.
    if (this != &other) m_root = other.m_root->Clone();
    return *this;
}
// A moved-from registry stays usable: it is empty.
Registry::Registry(Registry&& other)
    : m_root(std::exchange(other.m_root, std::make_unique<Key>())) {}
// The source gets a fresh root because the other methods use m_root without a null check.
Registry& Registry::operator=(Registry&& other) {
    if (this != &other) m_root = std::exchange(other.m_root, std::make_unique<Key>());
    return *this;
}
// Defaulted here, where Key is a complete type, because unique_ptr has to be able to delete it.
Registry::~Registry() = default;

bool Registry::IsValidPath(std::string_view path) {
    auto parts = SplitPath(path);
    return !parts.empty() && IsHive(parts.front());
}

// Returns null for an invalid path and for a missing key alike. The Key is mutable even though the
// method is const; the modifying methods rely on that.
Registry::Key* Registry::Find(std::string_view path) const {
    if (!IsValidPath(path)) return nullptr;
    Key* key = m_root.get();
    for (std::string_view part : SplitPath(path)) {
        key = key->Child(part);
        if (!key) return nullptr;
    }
    return key;
}

bool Registry::KeyExists(std::string_view path) const {
    return Find(path) != nullptr;
}

// Creates missing parents on the way, and also succeeds when the key already exists. An invalid
// path changes nothing.
bool Registry::CreateKey(std::string_view path) {
    if (!IsValidPath(path)) return false;
    Key* key = m_root.get();
    for (std::string_view part : SplitPath(path)) key = key->AddChild(part);
    return true;
}

bool Registry::DeleteTree(std::string_view path) {
    if (!IsValidPath(path)) return false;
    auto parts = SplitPath(path);
    Key* parent = m_root.get();
    // Stops one part early, because the last key has to be erased from its parent's map; its
    // subtree goes with it. For a bare hive the loop does not run and the parent is the root.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = parent->Child(parts[i]);
        if (!parent) return false;
    }
    return parent->children.erase(Lower(parts.back())) != 0;
}

// Creates the key when it is missing. A value of the same name is replaced in place, even by
// another type, and keeps its position and spelling.
bool Registry::SetValue(std::string_view path, std::string_view name, Value value) {
    if (!CreateKey(path)) return false;
    // Cannot be null: CreateKey has just accepted and built the same path.
    Key* key = Find(path);
    for (auto& [n, v] : key->values) {
        if (!SameName(n, name)) continue;
        v = std::move(value);
        return true;
    }
    key->values.emplace_back(std::string(name), std::move(value));
    return true;
}

bool Registry::SetString(std::string_view path, std::string_view name, std::string text) {
    return SetValue(path, name, Value::String(std::move(text)));
}

bool Registry::SetDword(std::string_view path, std::string_view name, uint32_t value) {
    return SetValue(path, name, Value::Dword(value));
}

// The result points into the tree: copy it before changing or deleting values or keys there.
const Value* Registry::GetValue(std::string_view path, std::string_view name) const {
    Key* key = Find(path);
    return key ? key->FindValue(name) : nullptr;
}

// Does not convert: a Dword or Binary value gives nullopt, just like a missing one.
std::optional<std::string> Registry::GetString(std::string_view path, std::string_view name) const {
    const Value* v = GetValue(path, name);
    if (!v || v->type != ValueType::String) return std::nullopt;
    return v->text;
}

// Removing the last value leaves the key itself in place.
bool Registry::DeleteValue(std::string_view path, std::string_view name) {
    Key* key = Find(path);
    if (!key) return false;
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const auto& entry) { return SameName(entry.first, name); });
    if (it == key->values.end()) return false;
    key->values.erase(it);
    return true;
}

bool Registry::AddComment(std::string_view path, std::string_view line) {
    Key* key = path.empty() ? m_root.get() : Find(path);
    if (!key || line.empty() || line.front() != ';') return false;
    key->comments.emplace_back(key->values.size(), std::string(line));
    return true;
}

// Sorted by lower-case name, not by creation. A missing key and one without subkeys both give an
// empty list; KeyExists tells them apart.
std::vector<std::string> Registry::SubKeys(std::string_view path) const {
    std::vector<std::string> names;
    if (Key* key = Find(path))
        for (const auto& [lower, child] : key->children) names.push_back(child->name);
    return names;
}

// In the order of insertion; the default value shows up as an empty name.
std::vector<std::string> Registry::ValueNames(std::string_view path) const {
    std::vector<std::string> names;
    if (Key* key = Find(path))
        for (const auto& [n, v] : key->values) names.push_back(n);
    return names;
}

std::vector<std::string> Registry::AllKeys() const {
    std::vector<std::string> out;
    Walk(*m_root, [&](const Key&, const std::string& path) { out.push_back(path); });
    return out;
}

// A hive without any content already counts as a key here.
bool Registry::Empty() const {
    return m_root->children.empty();
}

// ---- text form ----

namespace {

// REGEDIT4 escapes only the quote and the backslash; line breaks get our own \n and \r so that
// a value can never split a line.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            // Doubling keeps C:\new intact: with a single backslash the parser would read \n as a
            // line break.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string FormatValue(const Value& v) {
    char buffer[16];
    switch (v.type) {
        case ValueType::String:
            return Quote(v.text);
        case ValueType::Dword:
            // 14 characters and the terminator fit the 16 bytes.
            std::snprintf(buffer, sizeof buffer, "dword:%08x", v.dword);
            return buffer;
        case ValueType::Binary: {
            std::string out = "hex:";
            for (size_t i = 0; i < v.bytes.size(); ++i) {
                // The comma goes before each byte but the first: 1 and 255 give "hex:01,ff". No
                // bytes give "hex:", which the parser reads back as an empty Binary.
                std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", v.bytes[i]);
                out += buffer;
            }
            return out;
        }
    }
    // Reached only for a type outside the enumerators above; an empty string keeps the line
    // readable.
    return "\"\"";
}

void WriteComments(const Registry::Key& key, size_t& next, size_t valuesBefore, std::string& out) {
    for (; next < key.comments.size() && key.comments[next].first <= valuesBefore; ++next)
        out += key.comments[next].second + "\n";
}

}  // namespace

// Each key is written once. One that holds nothing and has sub-keys is left out: the sub-keys'
// paths bring it back, and writing it too would repeat every parent's path once per level.
std::string Registry::ToText() const {
    std::string out = "REGEDIT4\n";
    size_t next = 0;
    WriteComments(*m_root, next, SIZE_MAX, out);
    out += "\n";
    Walk(*m_root, [&](const Key& key, const std::string& path) {
        if (key.values.empty() && key.comments.empty() && !key.children.empty()) return;
        out += "[" + path + "]\n";
        size_t comment = 0;
        for (size_t i = 0; i < key.values.size(); ++i) {
            WriteComments(key, comment, i, out);
            const auto& [name, value] = key.values[i];
            out +=
                (name.empty() ? std::string("@") : Quote(name)) + "=" + FormatValue(value) + "\n";
        }
        WriteComments(key, comment, SIZE_MAX, out);
        out += "\n";
    });
    return out;
}

namespace {

class Parser {
  public:
    Parser(std::string_view text, std::string* error) : m_text(text), m_error(error) {}

    std::optional<Registry> Run() {
        bool header = false;
        std::string currentKey;
        std::string_view line;
        while (NextLine(line)) {
            if (line.empty()) continue;
            if (line.front() == ';') {
                m_registry.AddComment(currentKey, line);
                continue;
            }
            if (!header) {
                if (line != "REGEDIT4") return Fail("the file does not start with REGEDIT4");
                header = true;
                continue;
            }
            if (line.front() == '[') {
                if (line.back() != ']') return Fail("a key line lacks its closing bracket");
                currentKey = std::string(line.substr(1, line.size() - 2));
                if (!currentKey.empty() && currentKey.front() == '-')
                    return Fail("key deletion lines are not supported");
                if (!m_registry.CreateKey(currentKey)) return Fail("invalid key path");
                continue;
            }
            if (currentKey.empty()) return Fail("a value stands before any key");
            if (!ParseValueLine(line, currentKey)) return std::nullopt;
        }
        if (!header) return Fail("the file does not start with REGEDIT4");
        return std::move(m_registry);
    }

  private:
    bool NextLine(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_line;
        // Trimming removes the \r of CRLF files and makes the backslash of a continued hex list
        // the last character, where ParseHex looks for it.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        return true;
    }

    // Returning nullopt_t lets a caller return the result directly as any kind of optional. The
    // number is that of the last line read, which for a hex list may be a continuation line.
    std::nullopt_t Fail(const std::string& what) {
        if (m_error) *m_error = "registry line " + std::to_string(m_line) + ": " + what;
        return std::nullopt;
    }

    // Fail for callers that return bool.
    bool Refuse(const std::string& what) {
        Fail(what);
        return false;
    }

    // Reads a quoted string at `pos`; pos ends after the closing quote.
    std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos) {
        if (pos >= line.size() || line[pos] != '"') return std::nullopt;
        std::string out;
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // Steps onto the escaped character, so an escaped quote is taken as text and does not
            // close the string. A backslash at the end of the line, or before any other character,
            // makes the string malformed.
            if (++pos >= line.size()) return std::nullopt;
            switch (line[pos]) {
                case '\\':
                    out += '\\';
                    break;
                case '"':
                    out += '"';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::optional<uint32_t> ParseDword(std::string_view digits) {
        // Eight hex digits fill 32 bits, so a ninth would push the first one out. Fewer are fine:
        // "1f" is 31.
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        uint32_t value = 0;
        for (char c : digits) {
            int d = Hex(c);
            if (d < 0) return std::nullopt;
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        return value;
    }

    // "hex:01,02,..." with an optional backslash continuing the list on the next line.
    std::optional<std::vector<uint8_t>> ParseHex(std::string_view rest) {
        std::vector<uint8_t> bytes;
        for (;;) {
            bool more = !rest.empty() && rest.back() == '\\';
            if (more) rest.remove_suffix(1);
            size_t pos = 0;
            while (pos < rest.size()) {
                while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
                if (pos >= rest.size()) break;
                // Each byte needs exactly two digits; "hex:1" is malformed.
                if (pos + 1 >= rest.size()) return std::nullopt;
                int hi = Hex(rest[pos]), lo = Hex(rest[pos + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
                pos += 2;
                while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\t')) ++pos;
                if (pos < rest.size() && rest[pos] != ',') return std::nullopt;
                // Skips the comma, or steps past the end after the last byte, which the loop
                // condition allows for. A trailing comma is therefore accepted, as "01,02,\" needs
                // before its continuation.
                ++pos;
            }
            if (!more) return bytes;
            // A backslash promises another line, so the end of the text here is an error.
            if (!NextLine(rest)) return std::nullopt;
        }
    }

    bool ParseValueLine(std::string_view line, const std::string& key) {
        size_t pos = 0;
        std::string name;
        // Run has skipped empty lines, so front() exists. "@" stands for the default value and
        // leaves the name empty.
        if (line.front() == '@') {
            pos = 1;
        } else {
            auto quoted = ReadQuoted(line, pos);
            if (!quoted) return Refuse("a value name is not a quoted string");
            name = std::move(*quoted);
        }
        // The '=' must follow the name at once, and the value must follow the '='; blanks around
        // it are not accepted.
        if (pos >= line.size() || line[pos] != '=') return Refuse("a value line lacks '='");
        std::string_view rest = line.substr(pos + 1);
        Value value;
        if (!rest.empty() && rest.front() == '"') {
            size_t at = 0;
            auto text = ReadQuoted(rest, at);
            // Nothing may follow the closing quote.
            if (!text || at != rest.size()) return Refuse("a string value is malformed");
            value = Value::String(std::move(*text));
        } else if (rest.substr(0, 6) == "dword:") {
            auto number = ParseDword(rest.substr(6));
            if (!number) return Refuse("a dword value is malformed");
            value = Value::Dword(*number);
        } else if (rest.substr(0, 4) == "hex:") {
            auto bytes = ParseHex(rest.substr(4));
            if (!bytes) return Refuse("a hex value is malformed");
            value = Value::Binary(std::move(*bytes));
        } else {
            return Refuse("unsupported value type");
        }
        // Run has already created the key, so this cannot fail. When a name is repeated, the last
        // line wins.
        m_registry.SetValue(key, name, std::move(value));
        return true;
    }

    std::string_view m_text;
    std::string* m_error;
    size_t m_pos = 0;
    int m_line = 0;
    Registry m_registry;
};

}  // namespace

std::optional<Registry> Registry::FromText(std::string_view text, std::string* error) {
    return Parser(text, error).Run();
}

// The first variable that is set and not empty decides: the explicit file, then the configuration
// directory, then the home directory. With none of them the path is relative to the working
// directory.
std::string DefaultPath() {
    if (const char* explicitPath = std::getenv("VELLACORD_REGISTRY"); explicitPath && *explicitPath)
        return explicitPath;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/vellacord/registry.reg";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/vellacord/registry.reg";
}

namespace {

// Trivially destructible, so that code running at exit (a server's static objects) still finds
// it: a thread_local std::string is gone by then.
thread_local char t_lastError[1024];

void RememberError(const std::string& text) {
    std::snprintf(t_lastError, sizeof t_lastError, "%s", text.c_str());
}

template <class Result>
Result Failed(std::string* error, std::string text, Result result) {
    RememberError(text);
    if (error) *error = std::move(text);
    return result;
}

std::string Reason(const std::string& file, const char* what, int code) {
    return file + ": " + what + ": " + std::strerror(code);
}

// What tells that a file changed: the same inode, size and times.
struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static Stamp Of(const std::string& path) {
        struct stat st {};
        Stamp stamp;
        if (::stat(path.c_str(), &st) != 0) return stamp;
        stamp = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
        return stamp;
    }
    bool operator==(const Stamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct CachedFile {
    Stamp stamp;
    std::shared_ptr<const Registry> registry;
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, CachedFile>& Cache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

bool ReadWhole(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string LastError() {
    return t_lastError;
}

std::optional<Registry> Load(const std::string& path, std::string* error) {
    RememberError("");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Registry();
        return Failed(error, Reason(path, "cannot read the registry file", errno),
                      std::optional<Registry>());
    }
    struct stat st {};
    std::string text;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool read = regular && ReadWhole(fd, text);
    int code = errno;
    ::close(fd);
    if (!regular)
        return Failed(error, path + ": the registry is not a regular file",
                      std::optional<Registry>());
    if (!read)
        return Failed(error, Reason(path, "cannot read the registry file", code),
                      std::optional<Registry>());
    std::string parseError;
    auto registry = Registry::FromText(text, &parseError);
    if (!registry) return Failed(error, path + ": " + parseError, std::optional<Registry>());
    return registry;
}

std::shared_ptr<const Registry> Current(const std::string& path, std::string* error) {
    std::lock_guard lock(CacheMutex());
    Stamp stamp = Stamp::Of(path);
    auto it = Cache().find(path);
    if (it != Cache().end() && it->second.stamp == stamp) return it->second.registry;
    auto loaded = Load(path, error);
    if (!loaded) {
        Cache().erase(path);
        return nullptr;
    }
    auto registry = std::make_shared<const Registry>(std::move(*loaded));
    Cache()[path] = {stamp, registry};
    return registry;
}

bool Save(const Registry& registry, const std::string& path, std::string* error) {
    RememberError("");
    std::string reason;
    if (!ReplaceFile(path, registry.ToText(), &reason))
        return Failed(error, "cannot save the registry: " + reason, false);
    std::lock_guard lock(CacheMutex());
    Cache().erase(path);
    return true;
}

}  // namespace ole::registry
