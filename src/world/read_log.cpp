// The console output of reading a map: the tokenizer's echo and the reader's
// lines, gathered while a whole file is read.
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "world/keyword_codes.h"
#include "world/world.h"

// While a whole file is read the console output is gathered here and written
// in large pieces: standard output is line-buffered, and one write per line
// cost a big map more than all of its reading. The bytes and their order are
// those of printing each at once.
static bool log_held;
static int log_silent;  // the silences begun and not yet ended
static char held_log[1 << 16];
static size_t held_len;

// The piece goes out in one write, past the stream: a line-buffered stream
// hands the part of a long piece after its last whole block to the system a
// line at a time, which was most of the writes of a big map's read.
static void write_held_log()
{
    if (held_len == 0)
        return;
    int saved_errno = errno;
    fflush(stdout);
    const char *at = held_log;
    size_t left = held_len;
    while (left > 0) {
        ssize_t n = write(fileno(stdout), at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // nowhere to write to: the log is dropped, as stdio drops it
        at += n;
        left -= size_t(n);
    }
    held_len = 0;
    errno = saved_errno;
}

void log_text(const char *text, size_t n)
{
    if (log_silent)
        return;
    if (!log_held) {
        fwrite(text, 1, n, stdout);
        return;
    }
    if (held_len + n > sizeof held_log) {
        write_held_log();
        if (n > sizeof held_log) {
            fwrite(text, 1, n, stdout);
            return;
        }
    }
    memcpy(held_log + held_len, text, n);
    held_len += n;
}

void log_hold()
{
    log_held = true;
}

void log_release()
{
    write_held_log();
    log_held = false;
}

void log_silence(bool on)
{
    log_silent += on ? 1 : -1;
}

void log_char(int c)
{
    if (log_silent)
        return;
    if (!log_held) {
        putchar(c);
        return;
    }
    if (held_len == sizeof held_log)
        write_held_log();
    held_log[held_len++] = char(c);
}

void log_printf(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        return;
    if (size_t(n) < sizeof text) {
        log_text(text, size_t(n));
        return;
    }
    std::string long_text(size_t(n) + 1, 0);
    va_start(args, format);
    vsnprintf(&long_text[0], long_text.size(), format, args);
    va_end(args);
    log_text(long_text.data(), size_t(n));
}

// "symble Number %i\n" for every word read, without the cost of a format.
void log_symbol(int token)
{
    char text[32] = "symble Number ";
    int len = 14;
    char digits[12];
    int n = 0;
    long long v = token;
    bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative)
        text[len++] = '-';
    while (n > 0)
        text[len++] = digits[--n];
    text[len++] = '\n';
    log_text(text, size_t(len));
}
