// A text that most objects leave empty or short (a physics driver's name, a
// zone's flags, a link end given by name, the list's "None"...). An object
// record holds many of them, so each takes 16 bytes instead of a string's 32:
// up to 14 characters in place, a longer text on the heap. It converts to a
// std::string wherever one is wanted.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class rare_text {
public:
    rare_text() = default;
    rare_text(const char *text) { assign(text, strlen(text)); }
    rare_text(const std::string &text) { assign(text.data(), text.size()); }
    rare_text(const rare_text &other) { assign(other.data(), other.size()); }
    rare_text(rare_text &&other) noexcept { take(other); }
    ~rare_text() { release(); }

    rare_text &operator=(const rare_text &other)
    {
        assign(other.data(), other.size());
        return *this;
    }
    rare_text &operator=(rare_text &&other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    rare_text &operator=(const std::string &text)
    {
        assign(text.data(), text.size());
        return *this;
    }
    rare_text &operator=(const char *text)
    {
        assign(text, strlen(text));
        return *this;
    }

    const char *data() const { return on_heap() ? heap()->data() : in_place_; }
    const char *c_str() const { return data(); }
    size_t size() const { return on_heap() ? heap()->size() : length_; }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {data(), size()}; }
    std::string str() const { return std::string(data(), size()); }
    operator std::string() const { return str(); }
    // Read where no copy is wanted, as a save writes the text.
    operator std::string_view() const { return view(); }
    std::string substr(size_t from, size_t n = std::string::npos) const
    {
        return std::string(view().substr(from, n));
    }

private:
    static constexpr uint8_t ON_HEAP = 0xff;

    bool on_heap() const { return length_ == ON_HEAP; }
    std::string *heap() const
    {
        std::string *text;
        memcpy(&text, in_place_, sizeof text);
        return text;
    }
    void release()
    {
        if (on_heap())
            delete heap();
        length_ = 0;
        in_place_[0] = 0;
    }
    void take(rare_text &other)
    {
        memcpy(in_place_, other.in_place_, sizeof in_place_);
        length_ = other.length_;
        other.length_ = 0;
        other.in_place_[0] = 0;
    }
    // text may lie within this one's own characters.
    void assign(const char *text, size_t n)
    {
        if (n < sizeof in_place_) {
            std::string *old = on_heap() ? heap() : nullptr;
            memmove(in_place_, text, n);
            in_place_[n] = 0;
            length_ = uint8_t(n);
            delete old;
        } else if (on_heap()) {
            heap()->assign(text, n);
        } else {
            std::string *made = new std::string(text, n);
            memcpy(in_place_, &made, sizeof made);
            length_ = ON_HEAP;
        }
    }

    // The characters and their terminator, or the address of the heap text.
    char in_place_[15] = {0};
    uint8_t length_ = 0;
};

// std::string's comparisons and joins are templates, which look through no
// conversion, so a rare_text takes part in them through these.
inline bool operator==(const rare_text &a, const rare_text &b) { return a.view() == b.view(); }
inline bool operator==(const rare_text &a, const std::string &b) { return a.view() == b; }
inline bool operator==(const std::string &a, const rare_text &b) { return b == a; }
inline bool operator==(const rare_text &a, const char *b) { return a.view() == b; }
inline bool operator==(const char *a, const rare_text &b) { return b == a; }
template <typename T> bool operator!=(const rare_text &a, const T &b) { return !(a == b); }
inline bool operator!=(const std::string &a, const rare_text &b) { return !(b == a); }
inline bool operator!=(const char *a, const rare_text &b) { return !(b == a); }
inline std::string operator+(const std::string &a, const rare_text &b) { return a + b.str(); }
inline std::string operator+(const char *a, const rare_text &b) { return a + b.str(); }
inline std::string operator+(const rare_text &a, const std::string &b) { return a.str() + b; }
inline std::string operator+(const rare_text &a, const char *b) { return a.str() + b; }
inline std::ostream &operator<<(std::ostream &out, const rare_text &t) { return out << t.view(); }
