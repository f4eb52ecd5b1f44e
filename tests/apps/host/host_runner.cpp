/*
 * Runs the host program as a child process and gathers what it leaves behind for the tests. SetUp
 * gives each test its own directory and points the registry variable into it; Host then writes the
 * input to a file there, starts the program with its streams tied to files, waits, and reads them
 * back into a Result. Script and RegisterProbe are built on Host, so successive runs in one test
 * share the directory and registry. The remaining functions split output into lines and decode PNG
 * images.
 */
#include "tests/apps/host/host_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace host_test {

namespace fs = std::filesystem;

std::vector<std::string> Result::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// rfind with position 0 can match only at the start of the line, so a prefix found further along
// does not count. Order and duplicates are kept.
std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                  const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// Asking for 3 channels makes the data three bytes per pixel whatever the file holds, hence the
// step of 3 below. Bytes 0x12, 0x34, 0x56 become 0x123456. A file that cannot be read or decoded
// gives nullopt.
std::optional<Image> ReadPng(const fs::path& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return std::nullopt;
    Image image{w, h, {}};
    image.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (data[i * 3] << 16) | (data[i * 3 + 1] << 8) | data[i * 3 + 2];
    stbi_image_free(data);
    return image;
}

void HostTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would turn into nested directories.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test programs running side by side apart, and the test name separates
    // tests within one program. Leftovers under the same name are removed first.
    m_dir = fs::temp_directory_path() / ("vc-host-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    ::setenv("VELLACORD_REGISTRY", Path("registry.reg").c_str(), 1);
    ::unsetenv("VELLACORD_OCX");
}

void HostTest::TearDown() {
    // After a failure the directory stays, so the form, output and registry files can be looked
    // at.
    if (!HasFailure()) fs::remove_all(m_dir);
}

// A file that cannot be opened yields an empty string, which RegistryText relies on before
// anything is registered.
static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Result HostTest::Host(const std::vector<std::string>& args, const std::string& input,
                      const std::vector<std::string>& wrapper,
                      const std::vector<std::string>& unset) {
    // Files instead of pipes mean that a child with much output cannot block on a full pipe while
    // the parent waits. Each call overwrites the three files, so the Result keeps copies.
    std::string in = Write("stdin.txt", input);
    std::string out = Path("stdout.txt"), err = Path("stderr.txt");
    // A wrapper command goes in front of the host path and then becomes the program that is
    // started, with the host and its arguments as its own arguments.
    std::vector<std::string> argv = wrapper;
    argv.push_back(VELLACORD_HOST_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into the strings of argv, so argv must stay unchanged until the spawn;
    // the same holds for env and cenv.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        // The "=" makes the whole name count: unsetting FOO drops FOO=1 but keeps FOOBAR=1.
        for (const auto& name : unset)
            if (entry.rfind(name + "=", 0) == 0) drop = true;
        if (!drop) env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Result result;
    int spawned = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. No child exists in this case, so there is
    // nothing to wait for.
    if (spawned != 0) {
        result.err = "could not start " + argv[0];
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is mapped as shells do it: signal 11 gives 139.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

Result HostTest::Script(const std::string& script, const std::string& form) {
    return Host({"run", form, "--script", "-"}, script);
}

std::string HostTest::Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before a child process opens it.
    std::ofstream(m_dir / name, std::ios::binary) << text;
    return Path(name);
}

std::string HostTest::RegistryText() const {
    return ReadAll(m_dir / "registry.reg");
}

void HostTest::RegisterProbe() {
    Result r = Host({"register", PROBE_OCX_PATH});
    ASSERT_EQ(r.status, 0) << r.err;
}

}  // namespace host_test
