// Reading a whole map file: its text read at once into a document, the
// summary of the load for the map being edited.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "world/world.h"

void reset_load_counters()
{
    doc = map_document();
}

static void print_summary(const std::string &path)
{
    printf("Done Reading file %s\n", path.c_str());
    printf("Read: \n");
    printf("%i objects\n", doc.last + 1);
    printf("%i boxes\n", doc.n_boxes);
    printf("%i pyramids\n", doc.n_pyramids);
    printf("%i bases\n", doc.n_bases);
    printf("%i teleports\n", doc.n_teleporters);
    printf("%i links\n", doc.n_links);
    printf("%i options\n", doc.n_options);
    printf("%i zones\n", doc.n_zones);
    if (doc.got_world)
        printf("Got World Tag; World Size %f\n", double(doc.world_size));
}

// Only a plain file is a map: a folder, a pipe or a device is refused
// (opened without waiting, so a pipe with no writer cannot hang the
// program). A text the objects' pieces cannot reach into is refused too.
bool read_whole_file(const std::string &path, std::string &text)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    int refused = !ok ? errno : S_ISDIR(st.st_mode) ? EISDIR : !S_ISREG(st.st_mode) ? EINVAL
                : uint64_t(st.st_size) >= UINT32_MAX ? EFBIG : 0;
    ok = ok && refused == 0;
    text.clear();
    if (ok)
        text.reserve(size_t(st.st_size));
    char chunk[1 << 16];
    while (ok) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            refused = n < 0 ? errno : 0;
            break;
        }
        text.append(chunk, size_t(n));
        if (text.size() >= UINT32_MAX) {
            ok = false;
            refused = EFBIG;
        }
    }
    close(fd);
    if (!ok)
        errno = refused;
    return ok;
}

void read_map_text(map_document &d, std::string text, bool echo)
{
    d = map_document();
    if (!echo)
        log_silence(true);
    log_hold();
    read_document(d, std::make_shared<const std::string>(std::move(text)), echo);
    log_release();
    if (!echo)
        log_silence(false);
}

bool read_map_into(map_document &d, const std::string &path, bool echo)
{
    std::string text;
    if (!read_whole_file(path, text))
        return false;
    read_map_text(d, std::move(text), echo);
    return true;
}

bool read_map_file(const std::string &path)
{
    if (!read_map_into(doc, path, true)) {
        int reason = errno;
        printf("failed to open file %s\n", path.c_str());
        errno = reason;
        return false;
    }
    print_summary(path);
    return true;
}

bool read_map_file_quietly(const std::string &path)
{
    return read_map_into(doc, path, false);
}
