// Runs seeded arena matches headless, both sides played by the AI: every
// ordered pair of the sixteen roster fighters (mirrors included) or the pairs
// named, a number of rounds each, each capped at 300 s of fighting. Prints one
// JSON line: how matches end and how long they last, each fighter's wins,
// losses and share of wins against the field with the share of its matches
// in which it used each of its moves, the most lopsided pair, matches in which
// a value broke, how fast the simulation runs and a checksum of every
// match's final state (the same options always give the same checksum). With
// --pairs it also prints every ordered pair's share to standard error. The
// simulation's speed is taken from the thread's CPU time, so a busy machine
// does not slow it down; the frame percentiles are wall-clock times.
//
//   arena_bench [--rounds N] [--seed S] [--pair A,B]... [--interval I] [--frame-dt SECONDS] [--pairs]
//
// A fighter in --pair is named by its id or its roster index.
#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchSums.h"
#include "arena/ArenaMatch.h"
#include "arena/ArenaSelfPlay.h"
#include "fighters/FighterRoster.h"

namespace {

constexpr int N = FighterRoster::COUNT;

struct Options {
    int rounds = 1;
    uint64_t seed = 1;
    double frame_dt = 1.0 / 60.0;
    double interval = ArenaMatch::DEFAULT_AI_DECISION_INTERVAL;
    std::vector<ArenaChoices> pairs;  // empty: every ordered pair
    bool print_pairs = false;
};

struct FighterTotals {
    int matches = 0;  // appearances: a mirror match counts twice
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int unfinished = 0;
    int distinct_moves = 0;                // summed over matches
    std::map<std::string, int> used;       // move key -> matches in which it was cast
    double dealt = 0.0;                    // health taken from the enemy, summed over matches
    std::map<std::string, double> damage;  // source key -> health it took, summed over matches
};

struct PairTotals {
    int matches = 0;
    int side0_wins = 0;
    int side1_wins = 0;
    // Side 0's share of health left minus side 1's, summed over the matches:
    // how close the pair's fights are, even where every round goes one way.
    double lead_sum = 0.0;
};

struct Totals {
    int matches = 0;
    int side0_wins = 0;
    int side1_wins = 0;
    int draws = 0;
    int unfinished = 0;
    int faults = 0;
    std::string first_fault;
    double sim_seconds = 0.0;
    double frame_seconds = 0.0;     // CPU time spent fighting and checking the matches
    std::vector<double> durations;  // of finished matches
    std::array<FighterTotals, N> fighters;
    std::array<std::array<PairTotals, N>, N> pairs{};
};

bool parse_fighter(const std::string& text, int& out) {
    if (const RosterEntry* entry = FighterRoster::find(text)) {
        for (int i = 0; i < N; ++i) {
            if (FighterRoster::at(i) == entry) {
                out = i;
                return true;
            }
        }
    }
    char* end = nullptr;
    const long index = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || index < 0 || index >= N) {
        return false;
    }
    out = static_cast<int>(index);
    return true;
}

bool parse_pair(const std::string& text, ArenaChoices& out) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && parse_fighter(text.substr(0, comma), out[0]) &&
           parse_fighter(text.substr(comma + 1), out[1]);
}

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--pairs") {
            options.print_pairs = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "arena_bench: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        char* end = nullptr;
        if (flag == "--rounds") {
            long long rounds = 0;
            if (!bench_sums::parse_whole(value, 1, 100000, rounds)) {
                std::fprintf(stderr, "arena_bench: --rounds takes 1 to 100000\n");
                return false;
            }
            options.rounds = static_cast<int>(rounds);
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
            if (end == value || *end != '\0') {
                std::fprintf(stderr, "arena_bench: --seed takes a whole number\n");
                return false;
            }
        } else if (flag == "--frame-dt") {
            if (!bench_sums::parse_seconds(value, 1e-4, 1.0, options.frame_dt)) {
                std::fprintf(stderr, "arena_bench: --frame-dt takes seconds in [0.0001, 1]\n");
                return false;
            }
        } else if (flag == "--interval") {
            if (!bench_sums::parse_seconds(value, ArenaMatch::AI_DECISION_MIN, ArenaMatch::AI_DECISION_MAX,
                                           options.interval)) {
                std::fprintf(stderr, "arena_bench: --interval takes seconds in [0.01, 1]\n");
                return false;
            }
        } else if (flag == "--pair") {
            ArenaChoices pair{};
            if (!parse_pair(value, pair)) {
                std::fprintf(stderr, "arena_bench: --pair takes A,B (fighter ids or roster indexes)\n");
                return false;
            }
            options.pairs.push_back(pair);
        } else {
            std::fprintf(stderr, "arena_bench: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    if (options.pairs.empty()) {
        for (int a = 0; a < N; ++a) {
            for (int b = 0; b < N; ++b) {
                options.pairs.push_back({a, b});
            }
        }
    }
    return true;
}

std::string id_of(int index) {
    return std::string(FighterRoster::at(index)->id);
}

void hash_final_state(const ArenaMatch& match, bench_sums::Checksum& sum) {
    sum.add(match.winner);
    sum.add(match.ended ? 1 : 0);
    sum.add(match.elapsed);
    sum.add(match.active_elapsed);
    sum.add(match.event_serial);
    for (const DuelFighter& f : match.fighters) {
        sum.add(f.health.current_hp);
        sum.add(f.health.max_hp);
        sum.add(f.energy);
        sum.add(f.pos.x);
        sum.add(f.pos.y);
        sum.add(f.velocity.x);
        sum.add(f.velocity.y);
    }
    for (const BattleSideStats& side : match.record.sides()) {
        sum.add(side.damage);
        sum.add(side.taken);
        sum.add(side.healing);
        sum.add(side.black_flashes);
        sum.add(side.evades);
        for (const auto& [key, row] : side.skills) {
            sum.add(row.casts);
            sum.add(row.hits);
            sum.add(row.damage);
        }
    }
}

void count_fighter(const ArenaMatch& match, int side, FighterTotals& f) {
    ++f.matches;
    if (!match.ended) {
        ++f.unfinished;
    } else if (match.winner < 0) {
        ++f.draws;
    } else if (match.winner == side) {
        ++f.wins;
    } else {
        ++f.losses;
    }
    const BattleSideStats& stats = match.record.side(side);
    f.dealt += stats.damage;
    for (const auto& [key, row] : stats.skills) {
        if (row.casts > 0) {
            ++f.used[key];
            ++f.distinct_moves;
        }
        if (row.damage > 0.0) {
            f.damage[key] += row.damage;
        }
    }
}

double health_left(const ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[static_cast<size_t>(side)];
    return f.health.max_hp > 0.0 ? std::clamp(f.health.current_hp / f.health.max_hp, 0.0, 1.0) : 0.0;
}

void count_outcome(const ArenaMatch& match, const ArenaChoices& pair, Totals& totals) {
    ++totals.matches;
    totals.sim_seconds += match.active_elapsed;
    PairTotals& p = totals.pairs[static_cast<size_t>(pair[0])][static_cast<size_t>(pair[1])];
    ++p.matches;
    p.lead_sum += health_left(match, 0) - health_left(match, 1);
    if (!match.ended) {
        ++totals.unfinished;
    } else {
        totals.durations.push_back(match.active_elapsed);
        if (match.winner == 0) {
            ++totals.side0_wins;
            ++p.side0_wins;
        } else if (match.winner == 1) {
            ++totals.side1_wins;
            ++p.side1_wins;
        } else {
            ++totals.draws;
        }
    }
    for (int side = 0; side < 2; ++side) {
        count_fighter(match, side, totals.fighters[static_cast<size_t>(pair[side])]);
    }
}

void run_match(const Options& options, const ArenaChoices& pair, int round, Totals& totals,
               bench_sums::StepTimes& steps, bench_sums::Checksum& sum) {
    // The seed depends on the pair and the round only, so a pair fights the
    // same match whatever else runs beside it.
    const uint64_t pair_salt = static_cast<uint64_t>(pair[0] * N + pair[1]);
    const uint64_t seed =
        bench_sums::mix(bench_sums::mix(options.seed, pair_salt), static_cast<uint64_t>(round));
    ArenaMatch match;
    ArenaSelfPlay::begin(match, pair, seed, options.interval);
    bool broken = false;
    using Clock = std::chrono::steady_clock;
    // The match's CPU time is read once at each end, since reading it costs
    // a good share of a frame; the checks between frames, a small share, count too.
    const double cpu_start = bench_sums::thread_cpu_us();
    while (!match.ended && match.active_elapsed < ArenaSelfPlay::CAP_SECONDS) {
        const auto t0 = Clock::now();
        ArenaSelfPlay::frame(match, options.frame_dt);
        steps.add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (broken) {
            continue;
        }
        if (const std::string fault = ArenaSelfPlay::fault(match); !fault.empty()) {
            broken = true;
            ++totals.faults;
            if (totals.first_fault.empty()) {
                char where[64];
                std::snprintf(where, sizeof where, " (round %d, %.2f s)", round, match.active_elapsed);
                totals.first_fault = id_of(pair[0]) + "," + id_of(pair[1]) + where + ": " + fault;
            }
        }
    }
    totals.frame_seconds += (bench_sums::thread_cpu_us() - cpu_start) * 1e-6;
    count_outcome(match, pair, totals);
    hash_final_state(match, sum);
}

// A fighter's share of its matches won, a draw or an unfinished match counting half.
double win_share(const FighterTotals& f) {
    if (f.matches == 0) {
        return 0.0;
    }
    return (f.wins + 0.5 * (f.draws + f.unfinished)) / f.matches;
}

double side0_share(const PairTotals& p) {
    return p.matches > 0 ? (p.side0_wins + 0.5 * (p.matches - p.side0_wins - p.side1_wins)) / p.matches : 0.5;
}

// The ordered pair of two different fighters whose stronger side won the largest share.
struct Lopsided {
    std::string pair = "";
    std::string winner = "";
    double share = 0.0;
    int beyond_90 = 0;  // ordered pairs whose stronger side took more than 90 %
};

Lopsided most_lopsided(const Totals& totals) {
    Lopsided worst;
    for (int a = 0; a < N; ++a) {
        for (int b = 0; b < N; ++b) {
            const PairTotals& p = totals.pairs[static_cast<size_t>(a)][static_cast<size_t>(b)];
            if (a == b || p.matches == 0) {
                continue;
            }
            const double share = side0_share(p);
            const double stronger = std::max(share, 1.0 - share);
            worst.beyond_90 += stronger > 0.9 ? 1 : 0;
            if (stronger > worst.share) {
                worst.share = stronger;
                worst.pair = id_of(a) + "," + id_of(b);
                worst.winner = share >= 0.5 ? id_of(a) : id_of(b);
            }
        }
    }
    return worst;
}

std::string fighters_json(const Totals& totals) {
    std::string out = "{";
    bool first = true;
    for (int i = 0; i < N; ++i) {
        const FighterTotals& f = totals.fighters[static_cast<size_t>(i)];
        if (f.matches == 0) {
            continue;
        }
        char head[320];
        std::snprintf(head, sizeof head,
                      "%s\"%s\":{\"matches\":%d,\"wins\":%d,\"losses\":%d,\"draws\":%d,\"unfinished\":%d,"
                      "\"win_share\":%.3f,\"dealt_per_match\":%.0f,\"moves_per_match\":%.2f,\"kit\":{",
                      first ? "" : ",", id_of(i).c_str(), f.matches, f.wins, f.losses, f.draws, f.unfinished,
                      win_share(f), f.dealt / f.matches, static_cast<double>(f.distinct_moves) / f.matches);
        out += head;
        first = false;
        bool first_key = true;
        for (const auto& [key, count] : f.used) {
            char row[160];
            std::snprintf(row, sizeof row, "%s\"%s\":%.2f", first_key ? "" : ",", key.c_str(),
                          static_cast<double>(count) / f.matches);
            out += row;
            first_key = false;
        }
        out += "},\"damage_per_match\":{";
        first_key = true;
        for (const auto& [key, total] : f.damage) {
            char row[160];
            std::snprintf(row, sizeof row, "%s\"%s\":%.0f", first_key ? "" : ",", key.c_str(),
                          total / f.matches);
            out += row;
            first_key = false;
        }
        out += "}}";
    }
    return out + "}";
}

void print_pairs(const Totals& totals) {
    for (int a = 0; a < N; ++a) {
        for (int b = 0; b < N; ++b) {
            const PairTotals& p = totals.pairs[static_cast<size_t>(a)][static_cast<size_t>(b)];
            if (p.matches > 0) {
                std::fprintf(stderr, "%-15s %-15s %5.2f  (%d-%d of %d)  lead %+.3f\n", id_of(a).c_str(),
                             id_of(b).c_str(), side0_share(p), p.side0_wins, p.side1_wins, p.matches,
                             p.lead_sum / p.matches);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return 2;
    }
    ArenaMatch::shipped_definitions();  // read the files before the clock starts
    Totals totals;
    bench_sums::StepTimes steps;
    bench_sums::Checksum sum;
    const auto started = std::chrono::steady_clock::now();
    for (const ArenaChoices& pair : options.pairs) {
        for (int round = 0; round < options.rounds; ++round) {
            run_match(options, pair, round, totals, steps, sum);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const Lopsided lopsided = most_lopsided(totals);
    std::printf(
        "{\"matches\":%d,\"rounds\":%d,\"seed\":%" PRIu64
        ",\"frame_dt\":%.6f,\"interval\":%.3f,\"side0_wins\":%d,\"side1_wins\":%d,\"draws\":%d,"
        "\"unfinished\":%d,\"faults\":%d,\"first_fault\":\"%s\",\"median_duration_s\":%.2f,"
        "\"p10_duration_s\":%.2f,\"p90_duration_s\":%.2f,\"fighters\":%s,\"most_lopsided\":{\"pair\":\"%s\","
        "\"winner\":\"%s\",\"share\":%.3f},\"pairs_beyond_90\":%d,\"sim_speed_x\":%.1f,"
        "\"us_per_step_p50\":%.2f,\"us_per_step_p99\":%.2f,\"wall_s\":%.2f,\"peak_rss_mb\":%.1f,"
        "\"checksum\":\"%016" PRIx64 "\"}\n",
        totals.matches, options.rounds, options.seed, options.frame_dt, options.interval, totals.side0_wins,
        totals.side1_wins, totals.draws, totals.unfinished, totals.faults, totals.first_fault.c_str(),
        bench_sums::percentile(totals.durations, 0.5), bench_sums::percentile(totals.durations, 0.1),
        bench_sums::percentile(totals.durations, 0.9), fighters_json(totals).c_str(), lopsided.pair.c_str(),
        lopsided.winner.c_str(), lopsided.share, lopsided.beyond_90,
        totals.frame_seconds > 0.0 ? totals.sim_seconds / totals.frame_seconds : 0.0, steps.percentile(0.5),
        steps.percentile(0.99), wall, bench_sums::peak_rss_mb(), sum.value());
    if (options.print_pairs) {
        print_pairs(totals);
    }
    return 0;
}
