// Two objects compared field by field, every field of the record, with the
// name of each field that differs.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "world/object.h"

// Compares two map_objects member by member with non-fatal gtest checks, so one run reports all
// the fields that differ instead of stopping at the first. expect_same_object picks a macro by the
// kind of member: plain values go straight to EXPECT_EQ, floats pass through float_texts, and
// other arrays through field_values, because == on two built-in arrays compares their addresses,
// not their elements.
template <typename T, size_t N>
std::vector<T> field_values(const T (&a)[N])
{
    return std::vector<T>(a, a + N);
}

// Floats compare as nine-digit texts: exact for a float, and 0 and -0 differ
// as they do in a saved map.
inline std::vector<std::string> float_texts(const float *v, size_t n)
{
    std::vector<std::string> out;
    for (size_t k = 0; k < n; k++) {
        char buf[48];
        snprintf(buf, sizeof buf, "%.9g", double(v[k]));
        out.push_back(buf);
    }
    return out;
}

// The macros use variables named got and want from the function around them; #f puts the member's
// name into the failure message.
#define EXPECT_SAME_FIELD(f) EXPECT_EQ(got.f, want.f) << #f
// The element count comes from sizeof, so f must be a real array member: float[3] gives 12 / 4 =
// 3, but a pointer would give the wrong count.
#define EXPECT_SAME_FLOATS(f) \
    EXPECT_EQ(float_texts(got.f, sizeof got.f / sizeof(float)), \
              float_texts(want.f, sizeof want.f / sizeof(float))) << #f
// A single float is passed as an array of one, so it follows the same text rule as the arrays.
#define EXPECT_SAME_FLOAT(f) EXPECT_EQ(float_texts(&got.f, 1), float_texts(&want.f, 1)) << #f
#define EXPECT_SAME_ARRAY(f) EXPECT_EQ(field_values(got.f), field_values(want.f)) << #f

// Both parameters have the same type, so swapped arguments still compile and only mislabel the two
// sides in a failure message.
inline void expect_same_object(const map_object &want, const map_object &got)
{
    EXPECT_SAME_FIELD(name);
    EXPECT_SAME_FIELD(name_from_map);
    EXPECT_SAME_FIELD(type);
    EXPECT_SAME_FLOATS(size);
    EXPECT_SAME_FLOATS(pos);
    EXPECT_SAME_FLOAT(rot);
    EXPECT_SAME_FLOAT(spin_angle);
    EXPECT_SAME_FLOATS(spin);
    EXPECT_SAME_FLOATS(shift);
    EXPECT_SAME_FLOATS(shear);
    EXPECT_SAME_FLOATS(scale);
    EXPECT_SAME_FLOATS(texsize);
    EXPECT_SAME_FIELD(phydrv);
    EXPECT_SAME_FIELD(has_phydrv);
    EXPECT_SAME_FIELD(divisions);
    EXPECT_SAME_FIELD(ratio);
    EXPECT_SAME_FIELD(flatshading);
    EXPECT_SAME_FIELD(smoothbounce);
    EXPECT_SAME_FIELD(angle);
    EXPECT_SAME_FIELD(flipz);
    EXPECT_SAME_FIELD(base_color);
    EXPECT_SAME_FIELD(oncap);
    EXPECT_SAME_FIELD(has_oncap);
    EXPECT_SAME_FLOATS(tint);
    EXPECT_SAME_FIELD(drivethrough);
    EXPECT_SAME_FIELD(shootthrough);
    EXPECT_SAME_FIELD(passable);
    EXPECT_SAME_FIELD(from);
    EXPECT_SAME_FIELD(to);
    EXPECT_SAME_FLOAT(border);
    EXPECT_SAME_FIELD(tele_num);
    EXPECT_SAME_FLOATS(color);
    // Flags and values are checked independently: a different linear fails even when has_linear is
    // unset on both sides, where dump_object would ignore it.
    EXPECT_SAME_FIELD(has_linear);
    EXPECT_SAME_FIELD(has_angular);
    EXPECT_SAME_FIELD(has_slide);
    EXPECT_SAME_FIELD(has_death);
    EXPECT_SAME_FLOATS(linear);
    EXPECT_SAME_FLOATS(angular);
    EXPECT_SAME_FLOAT(slide);
    EXPECT_SAME_FIELD(death);
    EXPECT_SAME_FIELD(has_zoneflag);
    EXPECT_SAME_FIELD(has_flag);
    EXPECT_SAME_FIELD(has_team);
    EXPECT_SAME_FIELD(has_safety);
    EXPECT_SAME_ARRAY(team);
    EXPECT_SAME_ARRAY(safety);
    EXPECT_SAME_FIELD(flag);
    EXPECT_SAME_FIELD(zoneflag);
    EXPECT_SAME_FIELD(has_option);
    // The whole list is compared, including entries that option_used would reject.
    EXPECT_SAME_FIELD(option);
    EXPECT_SAME_FLOAT(world_size);
    EXPECT_SAME_FLOAT(flagheight);
    EXPECT_SAME_FIELD(has_matref);
    EXPECT_SAME_FIELD(matref);
    EXPECT_SAME_FIELD(deleted);
    EXPECT_EQ(got.lines.view(), want.lines.view()) << "lines";
    EXPECT_EQ(got.before.view(), want.before.view()) << "before";
    EXPECT_SAME_FIELD(unclosed);
    EXPECT_SAME_FIELD(from_text);
    EXPECT_SAME_FIELD(to_text);
    EXPECT_SAME_FIELD(from_text_value);
    EXPECT_SAME_FIELD(to_text_value);
    EXPECT_SAME_ARRAY(read_keywords);
    // These last two tie the object to where it was read, so equal blocks on different lines of a
    // file still fail here.
    EXPECT_SAME_FIELD(from_file);
    EXPECT_SAME_FIELD(line);
}

#undef EXPECT_SAME_FIELD
#undef EXPECT_SAME_FLOATS
#undef EXPECT_SAME_FLOAT
#undef EXPECT_SAME_ARRAY
