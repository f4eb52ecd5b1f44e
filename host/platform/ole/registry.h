// The stand-in registry: a tree of keys and values kept in a text file in the REGEDIT4 format.
//
// Key paths start with a hive ("HKEY_CLASSES_ROOT\CLSID\{...}") and compare case-insensitively,
// as value names do; the empty name is a key's default value ("@" in the file). The file lives at
// $VELLACORD_REGISTRY, else $XDG_CONFIG_HOME/vellacord/registry.reg, else
// ~/.config/vellacord/registry.reg. A missing file is an empty registry; a damaged one is an
// error with its line number, never a crash.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ole::registry {

enum class ValueType { String, Dword, Binary };

struct Value {
    ValueType type = ValueType::String;
    std::string text;
    uint32_t dword = 0;
    std::vector<uint8_t> bytes;

    static Value String(std::string text);
    static Value Dword(uint32_t value);
    static Value Binary(std::vector<uint8_t> bytes);
    friend bool operator==(const Value&, const Value&) = default;
};

class Registry {
  public:
    Registry();
    Registry(const Registry& other);
    Registry& operator=(const Registry& other);
    Registry(Registry&& other);
    Registry& operator=(Registry&& other);
    ~Registry();

    // Every key path that names no known hive is refused: false / nullopt / nothing done.
    static bool IsValidPath(std::string_view path);

    bool KeyExists(std::string_view path) const;
    // Creates the key and any missing parents.
    bool CreateKey(std::string_view path);
    // Removes the key with everything below it; false if it did not exist.
    bool DeleteTree(std::string_view path);

    bool SetValue(std::string_view path, std::string_view name, Value value);
    bool SetString(std::string_view path, std::string_view name, std::string text);
    bool SetDword(std::string_view path, std::string_view name, uint32_t value);
    const Value* GetValue(std::string_view path, std::string_view name) const;
    std::optional<std::string> GetString(std::string_view path, std::string_view name) const;
    bool DeleteValue(std::string_view path, std::string_view name);
    // Keeps a `;` line with the key's section, after the values it has now; the empty path keeps
    // it at the top of the file.
    bool AddComment(std::string_view path, std::string_view line);

    // Names of the direct sub-keys and values, as first written.
    std::vector<std::string> SubKeys(std::string_view path) const;
    std::vector<std::string> ValueNames(std::string_view path) const;
    // Every key path in the registry, parents before children.
    std::vector<std::string> AllKeys() const;
    bool Empty() const;

    std::string ToText() const;
    // Parses a whole file; on failure `error` says what and on which line.
    static std::optional<Registry> FromText(std::string_view text, std::string* error);

    struct Key;

  private:
    Key* Find(std::string_view path) const;
    std::unique_ptr<Key> m_root;
};

// The file location from the environment, as described above.
std::string DefaultPath();
// A missing file gives an empty registry; anything else that is not a regular file is an error.
std::optional<Registry> Load(const std::string& path, std::string* error);
// The registry the file holds now, shared: parsed once and again only when the file changed.
std::shared_ptr<const Registry> Current(const std::string& path, std::string* error);
// Writes through a temporary file beside the file (the target of a link), flushed to disk and
// renamed over it, so a reader never sees half a file. A file without a write bit is refused.
bool Save(const Registry& registry, const std::string& path, std::string* error);
// Why the last Load or Save on this thread failed ("" after one that did not): for callers that
// only get a result code from code between them and the file.
std::string LastError();

}  // namespace ole::registry
