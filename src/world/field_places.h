// Where the table of property words finds each field in the object record:
// the accessors its rows name, and the field_access records made of them.
// Only the table (format_words.cpp) uses them.
#pragma once

#include <string>
#include <string_view>

#include "world/format.h"
#include "world/object.h"

// The member is a template argument, so each instance is a plain function whose address fits
// field_access::number; k is not checked and must be 0 to 2.
template <float (map_object::*m)[3]> float *three(map_object &o, int k)
{
    return &(o.*m)[k];
}
// The index is there only to match field_access::number: whatever k is, the same float comes back.
template <float map_object::*m> float *one(map_object &o, int)
{
    return &(o.*m);
}
// A spin's axis, then its angle.
inline float *spin_values(map_object &o, int k)
{
    return k < 3 ? &o.spin[k] : &o.spin_angle;
}
template <int map_object::*m> int *whole(map_object &o)
{
    return &(o.*m);
}
template <flag_t map_object::*m> flag_t *flag(map_object &o)
{
    return &(o.*m);
}
template <rare_text map_object::*m> std::string_view text_at(const map_object &o)
{
    return (o.*m).view();
}
template <rare_text map_object::*m> void set_text_at(map_object &o, std::string_view t)
{
    // The string is built before the assignment, so t may be a view of the very text being
    // replaced.
    o.*m = std::string(t);
}
inline std::string_view name_text(const map_object &o)
{
    return o.name;
}
inline void set_name(map_object &o, std::string_view t)
{
    o.name = std::string(t);
}

constexpr field_access numbers_in(float *(*number)(map_object &, int),
                                  flag_t *(*has)(map_object &) = nullptr)
{
    // Starts as KEPT_VALUES with null accessors; what is not set below stays null, so kind tells
    // which may be called.
    field_access f;
    f.kind = NUMBER_VALUES;
    f.number = number;
    f.flag = has;
    return f;
}
constexpr field_access whole_in(int *(*w)(map_object &), value_kind kind = WHOLE_VALUE)
{
    field_access f;
    f.kind = kind;
    f.whole = w;
    return f;
}
constexpr field_access flag_in(flag_t *(*fl)(map_object &), value_kind kind = FLAG_WORD)
{
    field_access f;
    f.kind = kind;
    f.flag = fl;
    return f;
}
// Takes the accessors themselves, so that a name, which is no rare_text, fits through name_text
// and set_name. Only the pointer log is kept: its text must outlive the record, as a literal does.
constexpr field_access text_in(std::string_view (*get)(const map_object &),
                               void (*put)(map_object &, std::string_view), flag_t *(*has)(map_object &),
                               const char *log)
{
    field_access f;
    f.kind = TEXT_VALUE;
    f.text = get;
    f.set_text = put;
    f.flag = has;
    f.log = log;
    return f;
}
template <rare_text map_object::*m, flag_t map_object::*has>
constexpr field_access text_field(const char *log)
{
    return text_in(&text_at<m>, &set_text_at<m>, &flag<has>, log);
}
