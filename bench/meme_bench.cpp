// Runs seeded meme battles headless: every ordered pair of the six
// characters, a number of rounds each, as fast as they go. Prints one JSON
// line: how battles end and how long they last, each character's share of
// wins against the others, how fast the simulation runs and a checksum of
// every battle's final state (the same options always give the same one).
// With --pairs it also prints each pairing's win share to standard error.
//
//   meme_bench [--rounds N] [--seed S] [--frame-dt SECONDS] [--speed 1|2] [--pairs]
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSums.h"
#include "meme_brawl/MemeMatch.h"

namespace {

// Plays seeded battles one after another and boils them down to one JSON line. main fills Options,
// then walks the pairings, mirror matches included, giving each battle a seed of its own.
// run_battle builds a fresh MemeMatch, steps it to its end and feeds the result to the shared
// Totals and Checksum, which are read only after the last battle. Wall times go to Totals alone,
// so a slower machine changes the speed figures but not the checksum. Bad options exit with 2 and
// refused data with 1, in both cases before any JSON is printed.
constexpr int N = MemeRoster::COUNT;

struct Options {
    int rounds = 20;
    uint64_t seed = 1;
    double frame_dt = 1.0 / 60.0;
    int speed = 1;
    bool pairs = false;
};

// Each counted battle lands in exactly one of knockouts, double_kos and timeouts, so the three add
// up to matches.
struct Totals {
    int matches = 0;
    int knockouts = 0;   // one side fell
    int double_kos = 0;  // both fell in the same step
    int timeouts = 0;    // the time ran out with both standing
    double sim_seconds = 0.0;
    int64_t steps = 0;
    double advance_seconds = 0.0;  // wall time spent advancing
    double load_seconds = 0.0;     // wall time spent reading the data
    std::vector<double> durations;
    std::array<std::array<int, N>, N> wins{};   // [winner][loser]
    // Symmetric, since a battle of a against b adds one to [a][b] and one to [b][a]. With 20
    // rounds two different characters reach 40 games; a mirror match adds two to its diagonal
    // cell, which also ends at 40.
    std::array<std::array<int, N>, N> games{};  // [a][b], both orders
};

// Stops at the first bad argument with a message on standard error. A flag given twice keeps its
// last value.
bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Tested before the check for a value, because this is the one flag that stands alone.
        if (flag == "--pairs") {
            options.pairs = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "meme_bench: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (flag == "--rounds") {
            long long rounds = 0;
            if (!bench_sums::parse_whole(value, 1, 100000, rounds)) {
                std::fprintf(stderr, "meme_bench: --rounds takes 1 to 100000\n");
                return false;
            }
            options.rounds = static_cast<int>(rounds);
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
            // `end` still at `value` means no number was read, and anything left after it means
            // trailing text, so "12x" is refused.
            if (end == value || *end != '\0') {
                std::fprintf(stderr, "meme_bench: --seed takes a whole number\n");
                return false;
            }
        } else if (flag == "--frame-dt") {
            const double dt = std::strtod(value, &end);
            // Written as !(dt > 0.0) because strtod accepts "nan", which would slip past a dt <=
            // 0.0 test.
            if (end == value || *end != '\0' || !(dt > 0.0) || dt > MemeMatch::MAX_FRAME_DELTA) {
                std::fprintf(stderr, "meme_bench: --frame-dt takes seconds in (0, 0.25]\n");
                return false;
            }
            options.frame_dt = dt;
        } else if (flag == "--speed") {
            long long speed = 0;
            if (!bench_sums::parse_whole(value, 1, MemeMatch::MAX_SPEED, speed)) {
                std::fprintf(stderr, "meme_bench: --speed takes 1 or 2\n");
                return false;
            }
            options.speed = static_cast<int>(speed);
        } else {
            std::fprintf(stderr, "meme_bench: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

// Takes only what the simulation produced, never a clock reading. Changing the fields here makes
// new checksums incomparable with old ones.
void hash_final_state(const MemeMatch& match, bench_sums::Checksum& sum) {
    sum.add(match.winner);
    sum.add(static_cast<uint64_t>(match.steps));
    for (const MemeActor& actor : match.actors) {
        sum.add(actor.hp);
        sum.add(actor.pos.x);
        sum.add(actor.pos.y);
        sum.add(actor.velocity.x);
        sum.add(actor.velocity.y);
    }
    for (const BattleSideStats& side : match.record.sides()) {
        sum.add(side.damage);
        sum.add(side.evades);
        sum.add(side.black_flashes);
    }
}

void count_outcome(const MemeMatch& match, Totals& totals) {
    ++totals.matches;
    totals.sim_seconds += match.elapsed;
    totals.steps += match.steps;
    totals.durations.push_back(match.elapsed);
    const int a = match.choices[0];
    const int b = match.choices[1];
    ++totals.games[a][b];
    ++totals.games[b][a];
    // The outcome is judged by who has fallen. match.winner serves as an index only once exactly
    // one side is down, where it must be 0 or 1 for 1 - winner to name the other side.
    const bool first_fell = match.actors[0].fallen();
    const bool second_fell = match.actors[1].fallen();
    if (first_fell && second_fell) {
        ++totals.double_kos;
    } else if (first_fell || second_fell) {
        ++totals.knockouts;
        const int winner = match.choices[match.winner];
        const int loser = match.choices[1 - match.winner];
        ++totals.wins[winner][loser];
    } else {
        ++totals.timeouts;
    }
}

bool run_battle(const Options& options, std::array<int, 2> pick, uint64_t seed, Totals& totals,
                bench_sums::Checksum& sum) {
    using Clock = std::chrono::steady_clock;
    const auto loading = Clock::now();
    MemeMatch match;
    const auto loaded = Clock::now();
    totals.load_seconds += std::chrono::duration<double>(loaded - loading).count();
    if (!match.start(pick, seed)) {
        std::fprintf(stderr, "meme_bench: the meme data cannot be used:\n%s\n", match.rules.refusal.c_str());
        return false;
    }
    while (!match.ended) {
        match.advance(options.frame_dt, options.speed);
    }
    // Measured from `loaded`, so the time covers start() as well as the advance loop.
    totals.advance_seconds += std::chrono::duration<double>(Clock::now() - loaded).count();
    count_outcome(match, totals);
    hash_final_state(match, sum);
    return true;
}

// A character's wins over its games against the other five, both sides counted.
double win_share(const Totals& totals, int character) {
    int wins = 0;
    int games = 0;
    for (int other = 0; other < N; ++other) {
        // A mirror match gives its character one win at most in two games whatever its strength,
        // so it would pull the share towards a half. Double knockouts and timeouts still count as
        // games without a win: 90 wins in 200 games give 0.450.
        if (other != character) {
            wins += totals.wins[character][other];
            games += totals.games[character][other];
        }
    }
    return games > 0 ? static_cast<double>(wins) / games : 0.0;
}

// Rows are winners and columns losers. Keys are cut to seven characters in the header to line up
// with the numbers below.
void print_pairs(const Totals& totals) {
    std::fprintf(stderr, "%-16s", "wins vs");
    for (int b = 0; b < N; ++b) {
        std::fprintf(stderr, " %7.7s", std::string(MemeRoster::KEYS[b]).c_str());
    }
    std::fprintf(stderr, "\n");
    for (int a = 0; a < N; ++a) {
        std::fprintf(stderr, "%-16s", std::string(MemeRoster::KEYS[a]).c_str());
        for (int b = 0; b < N; ++b) {
            const int games = totals.games[a][b];
            std::fprintf(stderr, " %7.2f", games > 0 ? static_cast<double>(totals.wins[a][b]) / games : 0.0);
        }
        std::fprintf(stderr, "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return 2;
    }
    Totals totals;
    bench_sums::Checksum sum;
    // Runs on across pairings instead of restarting, so no two battles share a number. With six
    // characters and 20 rounds, pairing (1, 0) starts at 120; another --rounds value therefore
    // shifts the seeds of later pairings.
    uint64_t number = 0;
    for (int a = 0; a < N; ++a) {
        for (int b = 0; b < N; ++b) {
            for (int round = 0; round < options.rounds; ++round) {
                if (!run_battle(options, {a, b}, bench_sums::mix(options.seed, number++), totals, sum)) {
                    return 1;
                }
            }
        }
    }
    std::string shares;
    for (int character = 0; character < N; ++character) {
        char entry[64];
        std::snprintf(entry, sizeof(entry), "%s\"%s\":%.3f", character == 0 ? "" : ",",
                      std::string(MemeRoster::KEYS[character]).c_str(), win_share(totals, character));
        shares += entry;
    }
    const double advance = totals.advance_seconds;
    // sim_speed_x is simulated seconds per wall second: 7200 simulated in 2 gives 3600. Those 2
    // seconds over 400000 steps make us_per_step 5.000.
    std::printf(
        "{\"matches\":%d,\"seed\":%" PRIu64
        ",\"frame_dt\":%.6f,\"speed\":%d,\"knockouts\":%d,\"double_kos\":%d,\"timeouts\":%d,"
        "\"median_duration_s\":%.2f,\"p10_duration_s\":%.2f,\"p90_duration_s\":%.2f,\"win_share\":{%s},"
        "\"sim_speed_x\":%.0f,\"us_per_step\":%.3f,\"load_ms_mean\":%.3f,\"checksum\":\"%016" PRIx64 "\"}\n",
        totals.matches, options.seed, options.frame_dt, options.speed, totals.knockouts, totals.double_kos,
        totals.timeouts, bench_sums::percentile(totals.durations, 0.5),
        bench_sums::percentile(totals.durations, 0.1), bench_sums::percentile(totals.durations, 0.9),
        shares.c_str(), advance > 0.0 ? totals.sim_seconds / advance : 0.0,
        totals.steps > 0 ? advance * 1e6 / static_cast<double>(totals.steps) : 0.0,
        totals.matches > 0 ? totals.load_seconds * 1e3 / totals.matches : 0.0, sum.value());
    if (options.pairs) {
        print_pairs(totals);
    }
    return 0;
}
