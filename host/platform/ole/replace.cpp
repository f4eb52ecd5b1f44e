/*
 * Works out the real target, writes the text to a scratch file named after the process and swaps
 * that in by rename. Each failure goes through one helper that fills the caller's string, if there
 * is one, and yields false. The order carries the guarantee: the data is synced before the rename
 * and the folder after it, so the name does not point at data still waiting to be written.
 */
#include "host/platform/ole/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ole {
namespace {

bool Fail(std::string* error, const std::string& file, const std::string& why) {
    if (error) *error = file + ": " + why;
    return false;
}

bool WriteWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the loop goes on with
        // the remaining 5904.
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view text, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path;
    if (fs::is_symlink(path, ec)) {
        target = fs::weakly_canonical(path, ec).string();
        if (ec) return Fail(error, path, "cannot follow the link: " + ec.message());
    }
    struct stat st {};
    mode_t mode = 0666;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode)) return Fail(error, target, "not a regular file");
        if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Fail(error, target, "the file is read-only");
        mode = st.st_mode & 07777;
    } else if (fs::path parent = fs::path(target).parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
    }
    // For /a/b and process 42 this is /a/b.tmp.42. It must lie in the target's folder because
    // rename cannot cross file systems, and a leftover is unlinked first because O_EXCL refuses an
    // existing name.
    const std::string temporary = target + ".tmp." + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return Fail(error, temporary, std::string("cannot create: ") + std::strerror(errno));
    // A new file takes the mode the umask leaves; an old one keeps its own.
    bool written = (!exists || ::fchmod(fd, mode) == 0) && WriteWhole(fd, text) && ::fsync(fd) == 0;
    // Saved at once, since the close and unlink below may overwrite errno before the message is
    // built.
    int code = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(error, target, std::string("cannot write: ") + std::strerror(code));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, target, std::string("cannot replace: ") + std::strerror(code));
    }
    // The rename reaches the disk with the folder.
    const std::string folder = fs::path(target).parent_path().string();
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace ole
