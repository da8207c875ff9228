/*
 * Builds map texts in memory, drawing kinds, places and sizes from one seeded generator that is
 * passed by reference through the helpers. Each helper appends whole blocks to the output string,
 * so the order of the calls is the order of the objects in the map. The material map is made from
 * the finished text of the mixed map, by a pass over its lines.
 */
#include "map_generator.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// A small linear congruential generator: unlike the standard distributions its
// sequence is the same with every library.
struct rng {
    uint32_t s;
    // Unsigned arithmetic wraps modulo 2^32, so overflow is well defined here. range drops the low
    // 8 bits and divides the other 24 by 2^24, so the fraction stays below 1.
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    // A number from lo to hi with two decimals.
    double range(double lo, double hi) { return lo + (hi - lo) * (next() >> 8) / double(1u << 24); }
};

void add_solid(std::string &out, const char *kw, rng &r)
{
    char buf[256];
    snprintf(buf, sizeof buf,
             "%s\nposition %.2f %.2f %.2f\nsize %.2f %.2f %.2f\nrotation %.2f\nend\n\n",
             kw, r.range(-780, 780), r.range(-780, 780), r.range(0, 40), r.range(2, 30),
             r.range(2, 30), r.range(2, 40), r.range(0, 360));
    out += buf;
}

void add_teleporter_pair(std::string &out, rng &r, int &tele_count)
{
    for (int k = 0; k < 2; k++) {
        char buf[256];
        snprintf(buf, sizeof buf,
                 "teleporter\nposition %.2f %.2f 0.00\nsize 4.00 20.00 30.00\n"
                 "rotation %.2f\nborder 1.00\nend\n\n",
                 r.range(-780, 780), r.range(-780, 780), r.range(0, 360));
        out += buf;
    }
    // Links name teleporters by their number in the file, counted from 1 across all pairs: the
    // first pair is 1 and 2, the second 3 and 4.
    int a = ++tele_count, b = ++tele_count;
    char buf[96];
    snprintf(buf, sizeof buf, "link\nfrom %d\nto %d\nend\n\nlink\nfrom %d\nto %d\nend\n\n", a, b,
             b, a);
    out += buf;
}

} // namespace

std::string generate_map(int n, uint32_t seed)
{
    rng r{seed};
    std::string out = "world\nname generated\nsize 800\nend\n\n";
    // The world block counts as the first object, so n of 1 or less gives the world alone.
    int made = 1, tele_count = 0;
    while (made < n) {
        unsigned pick = r.next() % 100;
        // A pair adds four objects, two teleporters and two links. When fewer than four are still
        // wanted the pick falls through to a base: with made 98 and n 100, a pick of 5 makes a
        // base, so the total never passes n.
        if (pick < 8 && made + 4 <= n) {
            add_teleporter_pair(out, r, tele_count);
            made += 4;
        } else if (pick < 12) {
            char buf[160];
            snprintf(buf, sizeof buf,
                     "base\nposition %.2f %.2f 0.00\nsize 30.00 30.00 2.00\nrotation 0.00\n"
                     "color %u\nend\n\n",
                     r.range(-780, 780), r.range(-780, 780), 1 + r.next() % 4);
            out += buf;
            made++;
        } else {
            static const char *const kinds[] = {"box", "box", "box", "box", "pyramid",
                                                "pyramid", "meshbox", "zone"};
            // pick is 12 to 99 here, 88 values, so each of the eight entries gets 11 of them; box,
            // listed four times, gets 44.
            add_solid(out, kinds[pick % 8], r);
            made++;
        }
    }
    return out;
}

namespace {

// One prism of sides side faces around the upright axis through (x, y).
void add_prism_mesh(std::string &out, int sides, rng &r, int index)
{
    char buf[160];
    double x = r.range(-760, 760), y = r.range(-760, 760);
    double radius = r.range(4, 25), height = r.range(4, 40);
    snprintf(buf, sizeof buf, "mesh\n  name rock_%d\n", index);
    out += buf;
    // The lower ring takes vertices 0 to sides - 1 and the upper ring the next sides numbers, so
    // sides + k lies right above k. Both circle the origin; x and y enter only in the shift line.
    for (int level = 0; level < 2; level++)
        for (int k = 0; k < sides; k++) {
            double a = 2 * 3.14159265358979 * k / sides;
            snprintf(buf, sizeof buf, "  vertex %.2f %.2f %.2f\n", radius * std::cos(a),
                     radius * std::sin(a), level * height);
            out += buf;
        }
    for (int k = 0; k < sides; k++) {
        // The last side closes the ring: with 48 sides, k = 47 gives the face 47 0 48 95.
        int next = (k + 1) % sides;
        snprintf(buf, sizeof buf, "  face\n    vertices %d %d %d %d\n  endface\n", k, next,
                 sides + next, sides + k);
        out += buf;
    }
    for (int level = 0; level < 2; level++) {
        out += "  face\n    vertices";
        for (int k = 0; k < sides; k++) {
            // The lower end runs backwards so that, like the other faces, it winds
            // counterclockwise seen from outside. With 4 sides the ends are 3 2 1 0 and 4 5 6 7.
            snprintf(buf, sizeof buf, " %d", level * sides + (level ? k : sides - 1 - k));
            out += buf;
        }
        out += "\n  endface\n";
    }
    snprintf(buf, sizeof buf, "  spin %.2f 0 0 1\n  shift %.2f %.2f 0\nend\n\n",
             r.range(0, 360), x, y);
    out += buf;
}

} // namespace

// The two end faces are taken off to get the sides: 50 faces make a prism of 48. Here n counts the
// meshes alone, without the world block.
std::string generate_mesh_map(int n, int faces, uint32_t seed)
{
    rng r{seed};
    std::string out = "world\nname generated meshes\nsize 800\nend\n\n";
    for (int k = 0; k < n; k++)
        add_prism_mesh(out, faces - 2, r, k);
    return out;
}

std::string generate_material_map(int n, uint32_t seed)
{
    std::string plain = generate_map(n, seed), out;
    out.reserve(plain.size() + plain.size() / 8);
    int boxes = 0;
    bool in_box = false;
    for (size_t at = 0; at < plain.size();) {
        size_t end = plain.find('\n', at);
        // The line keeps its newline, so the comparisons below match whole lines and "meshbox" is
        // not taken for "box".
        end = end == std::string::npos ? plain.size() : end + 1;
        std::string_view line(plain.data() + at, end - at);
        if (line == "box\n")
            in_box = true;
        if (in_box && line == "end\n") {
            // Goes in just before the box's end line, and the numbers wrap: the ninth box names
            // stone_0 again.
            out += "matref stone_" + std::to_string(boxes++ % MATERIALS) + "\n";
            in_box = false;
        }
        out.append(line);
        at = end;
    }
    return out;
}
