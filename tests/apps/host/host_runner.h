// Runs the built vellacord-host as a child process with a private registry and working folder,
// and reads what it printed and the PNG files it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host_test {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> Lines() const;  // of `out`
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
std::optional<Image> ReadPng(const std::filesystem::path& path);

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `command` (argv after the program) with `input` on standard input; `wrapper` comes
    // before the program (xvfb-run ...). `unset` names environment variables to remove.
    Result Host(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& wrapper = {},
                const std::vector<std::string>& unset = {});
    // `run FORM --script -` with the script on standard input.
    Result Script(const std::string& script, const std::string& form = "-");
    // Writes a file into the test's folder and returns its path.
    std::string Write(const std::string& name, const std::string& text);
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string RegistryText() const;
    // Registers probe.ocx, the tests' one-class server.
    void RegisterProbe();

    std::filesystem::path m_dir;
};

// The lines of `lines` that start with `prefix`.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace host_test
