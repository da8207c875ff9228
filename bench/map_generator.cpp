#include "map_generator.h"

#include <cstdio>

namespace {

// A small linear congruential generator: unlike the standard distributions its
// sequence is the same with every library.
struct rng {
    uint32_t s;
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
    int made = 1, tele_count = 0;
    while (made < n) {
        unsigned pick = r.next() % 100;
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
            add_solid(out, kinds[pick % 8], r);
            made++;
        }
    }
    return out;
}
