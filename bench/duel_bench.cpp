// Runs seeded AI-vs-AI technique duels headless, as fast as they go, and
// prints one JSON line: outcomes, how long duels last, how often the big
// moments happen, how fast the simulation runs and a checksum of every
// duel's final state (the same options always give the same checksum).
//
//   duel_bench [--duels N] [--seed S] [--difficulty D] [--frame-dt SECONDS]
#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSums.h"
#include "duel/v2/DuelV2Ai.h"
#include "duel/v2/DuelV2Match.h"

namespace {

// A duel that has not ended after this much match time counts as unfinished.
constexpr double DUEL_CAP_SECONDS = 600.0;

// The defaults hold for flags that are not given. A repeated flag overwrites the earlier value, so
// the last one wins.
struct Options {
    int duels = 50;
    uint64_t seed = 1;
    int difficulty = 0;
    double frame_dt = 1.0 / 60.0;
};

// Summed over all duels of a run. Each duel adds one to exactly one of the first four counters, so
// those four add up to the number of duels run. The moments and match_seconds include unfinished
// duels; finished_durations leaves them out.
struct Totals {
    int veyl_wins = 0;
    int morrak_wins = 0;
    int draws = 0;
    int unfinished = 0;
    int domains = 0;
    int black_flashes = 0;
    int summons = 0;
    int second_phases = 0;
    double match_seconds = 0.0;
    std::vector<double> finished_durations;
};

// Reads the arguments two at a time, since each flag here takes a value. On false, options may
// already hold values from earlier flags, so the caller must not go on with it.
bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "duel_bench: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        // The range check is part of the condition, so a known flag with a bad value falls through
        // to the last branch: "--duels 0" prints "bad option --duels 0".
        if (flag == "--duels" && bench_sums::parse_whole(value, 1, 1000000, number)) {
            options.duels = static_cast<int>(number);
        } else if (flag == "--seed" && bench_sums::parse_whole(value, 0, INT64_MAX, number)) {
            options.seed = static_cast<uint64_t>(number);
        } else if (flag == "--difficulty" &&
                   bench_sums::parse_whole(value, 0, DuelV2Match::CUSTOM_DIFFICULTY, number)) {
            options.difficulty = static_cast<int>(number);
        } else if (flag == "--frame-dt") {
            char* end = nullptr;
            const double dt = std::strtod(value, &end);
            // The negated comparison also turns away NaN, for which dt > 0.0 is false. Zero is
            // excluded, which parse_seconds with its inclusive lower bound could not express.
            if (end == value || *end != '\0' || !(dt > 0.0) || dt > 1.0) {
                std::fprintf(stderr, "duel_bench: --frame-dt takes seconds in (0, 1]\n");
                return false;
            }
            options.frame_dt = dt;
        } else {
            std::fprintf(stderr, "duel_bench: bad option %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

// The hash depends on order and on exact bits: adding, dropping or reordering a field changes the
// checksum for the same duels, and so does a difference in the last bit of a double.
void hash_final_state(const DuelV2Match& match, bench_sums::Checksum& sum) {
    sum.add(match.winner);
    sum.add(match.elapsed);
    sum.add(match.active_elapsed);
    sum.add(match.event_serial);
    for (const DuelFighter& f : match.fighters) {
        sum.add(f.health.current_hp);
        sum.add(f.health.max_hp);
        sum.add(f.energy);
        sum.add(f.pos.x);
        sum.add(f.pos.y);
    }
    for (const BattleSideStats& side : match.record.sides()) {
        sum.add(side.damage);
        sum.add(side.taken);
        sum.add(side.black_flashes);
    }
}

void count_outcome(const DuelV2Match& match, Totals& totals) {
    if (!match.ended) {
        ++totals.unfinished;
        return;
    }
    // Unfinished duels have returned by now, so the median is not pulled towards the cap.
    totals.finished_durations.push_back(match.active_elapsed);
    // A negative winner means a draw and must be caught before the winner is used as a side.
    if (match.winner < 0) {
        ++totals.draws;
    } else if (match.is_veyl(match.winner)) {
        ++totals.veyl_wins;
    } else {
        ++totals.morrak_wins;
    }
}

// Adds both sides together. Domains and black flashes can count several times in one duel, while
// the two flags at the end add at most one each.
void count_moments(const DuelV2Match& match, Totals& totals) {
    for (const BattleSideStats& side : match.record.sides()) {
        totals.black_flashes += side.black_flashes;
        const auto domain = side.skills.find("domain");
        // A side without a "domain" row adds nothing.
        if (domain != side.skills.end()) {
            totals.domains += domain->second.casts;
        }
    }
    totals.summons += match.quorvath_used ? 1 : 0;
    totals.second_phases += match.morrak_true_form ? 1 : 0;
}

void run_duel(const Options& options, const DuelMatch::Roster& roster, int number, Totals& totals,
              bench_sums::StepTimes& steps, bench_sums::Checksum& sum) {
    // Seeds come from the run's seed and the duel's number, not from the count of duels: duel 7
    // gets the same seeds with --duels 10 as with --duels 1000. The match and the two AIs each get
    // a different seed.
    const uint64_t duel_seed = bench_sums::mix(options.seed, static_cast<uint64_t>(number));
    DuelV2Match match(roster, Rng(duel_seed));
    match.set_difficulty(options.difficulty);
    std::array<DuelV2Ai, 2> ais{DuelV2Ai(0, bench_sums::mix(duel_seed, 1)),
                                DuelV2Ai(1, bench_sums::mix(duel_seed, 2))};
    match.start();
    using Clock = std::chrono::steady_clock;
    while (!match.ended && match.active_elapsed < DUEL_CAP_SECONDS) {
        const auto t0 = Clock::now();
        // Side 0's AI ticks first, then side 1's, then the match. This order is part of the
        // result, and changing it can change the checksum.
        ais[0].tick(match, options.frame_dt);
        ais[1].tick(match, options.frame_dt);
        match.tick(options.frame_dt);
        steps.add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    totals.match_seconds += match.active_elapsed;
    count_outcome(match, totals);
    count_moments(match, totals);
    hash_final_state(match, sum);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return 2;
    }
    const DuelMatch::Roster roster = DuelMatch::default_roster();
    Totals totals;
    bench_sums::StepTimes steps;
    bench_sums::Checksum sum;
    const auto started = std::chrono::steady_clock::now();
    // Duels run in number order into one shared checksum, so it covers the whole run and changes
    // with --duels.
    for (int number = 0; number < options.duels; ++number) {
        run_duel(options, roster, number, totals, steps, sum);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A double, so the per-duel figures keep their fractions: 75 domains in 50 duels give 1.500.
    // It is at least 1, as parse_options accepts no smaller count.
    const double duels = static_cast<double>(options.duels);
    // The median is a listed duration, not an average of two: for 60, 70, 80 and 90 s the index is
    // 0.5 * 4 = 2, giving 80. It is 0 when no duel finished. The speed divides match time by wall
    // time for the whole loop, setup and hashing included: 4500 s simulated in 3 s gives 1500.0.
    std::printf(
        "{\"duels\":%d,\"seed\":%" PRIu64
        ",\"difficulty\":%d,\"frame_dt\":%.6f,\"veyl_wins\":%d,\"morrak_wins\":%d,\"draws\":%d,"
        "\"unfinished\":%d,\"median_duration_s\":%.3f,\"domains_per_duel\":%.3f,"
        "\"black_flashes_per_duel\":%.3f,\"summons\":%d,\"second_phases\":%d,\"sim_speed_x\":%.1f,"
        "\"us_per_step_p50\":%.2f,\"us_per_step_p99\":%.2f,\"peak_rss_mb\":%.1f,\"checksum\":\"%016" PRIx64
        "\"}\n",
        options.duels, options.seed, options.difficulty, options.frame_dt, totals.veyl_wins,
        totals.morrak_wins, totals.draws, totals.unfinished,
        bench_sums::percentile(totals.finished_durations, 0.5), totals.domains / duels,
        totals.black_flashes / duels, totals.summons, totals.second_phases,
        wall > 0.0 ? totals.match_seconds / wall : 0.0, steps.percentile(0.5), steps.percentile(0.99),
        bench_sums::peak_rss_mb(), sum.value());
    return 0;
}
