// Replacing a file safely: the new text goes to a temporary file beside it,
// made durable, and takes the old one's place only once it is complete.
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "world/map_file.h"

static std::string folder_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string base_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces: path itself or, when path is a symbolic link, the
// file it leads to, so the link stays a link. False for a loop of links.
static bool resolve_target(const std::string &path, std::string &target)
{
    target = path;
    for (int hops = 0; hops < 40; hops++) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> link(st.st_size > 0 ? st.st_size + 1 : 4096);
        ssize_t n = readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || size_t(n) >= link.size())
            return false;
        std::string next(link.data(), n);
        target = next[0] == '/' ? next : folder_of(target) + "/" + next;
    }
    return false;
}

// An existing target must be a plain file we may write: a save never puts a
// file in place of a folder or a device.
static bool may_replace(const std::string &target)
{
    if (base_of(target).empty())
        return false;
    struct stat st;
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && access(target.c_str(), W_OK) == 0;
}

static mode_t current_umask()
{
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A replaced map keeps its owner and mode; a new one gets the usual mode of a
// new file (mkstemp makes it private).
static void give_mode(int fd, const std::string &target)
{
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only the owner may be kept; the saving user owning it is fine.
        }
        fchmod(fd, st.st_mode & 07777);
    } else {
        fchmod(fd, 0666 & ~current_umask());
    }
}

// Makes the temporary file beside target that the map is written to; -1 when
// it cannot be made.
static int open_temp(const std::string &target, std::string &temp)
{
    // Cut a long name so that the temporary name stays within a file name's limit.
    std::string pattern = folder_of(target) + "/." + base_of(target).substr(0, 200) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0)
        return -1;
    temp = name.data();
    give_mode(fd, target);
    return fd;
}

// Writes all the parts to fd, as few calls as the system takes, and makes
// them durable: 0, or the error met.
static int write_all(int fd, std::vector<std::string_view> parts)
{
    std::vector<iovec> pending;
    for (std::string_view p : parts)
        if (!p.empty())
            pending.push_back({const_cast<char *>(p.data()), p.size()});
    size_t first = 0;
    while (first < pending.size()) {
        int count = int(std::min(pending.size() - first, size_t(IOV_MAX)));
        ssize_t n = writev(fd, pending.data() + first, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        // Past what was written: whole parts, then into the part it stopped in.
        size_t done = size_t(n);
        while (first < pending.size() && done >= pending[first].iov_len)
            done -= pending[first++].iov_len;
        if (first < pending.size()) {
            pending[first].iov_base = static_cast<char *>(pending[first].iov_base) + done;
            pending[first].iov_len -= done;
        }
    }
    return fsync(fd) != 0 ? errno : 0;
}

int replace_file(const std::string &path, const std::string &text)
{
    return replace_file(path, std::vector<std::string_view>{text});
}

int replace_file(const std::string &path, const std::vector<std::string_view> &parts)
{
    std::string target, temp;
    int fd = -1;
    if (resolve_target(path, target) && may_replace(target))
        fd = open_temp(target, temp);
    if (fd < 0)
        return -1;
    int error = write_all(fd, parts);
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        unlink(temp.c_str());
    return error;
}
