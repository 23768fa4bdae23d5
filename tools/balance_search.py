#!/usr/bin/env python3
"""Searches the arena fighters' numbers for a fairer field.

Runs `arena_bench` on copies of `data/` in a scratch folder, one change at a
time: a change to one fighter is judged on that fighter's ordered pairs only,
on every seed given, and kept when it makes the field fairer (fewer pairs
decided 10-0, fewer 9-1, every win share near the middle) without taking a
move out of the fighter's kit. Kept changes are written back into the
fighters' files (the shared fighters' into the arena's adjustment file) only
with --write.

Numbers a caption quotes are never touched: a field whose value appears in
one of the fighter's descriptions is left as it is, and so is every figure the
arena screen's own notes quote (HELD, which the test suite also holds). Run
the suite after a search all the same.

  tools/balance_search.py --bench build/rel/arena_bench --minutes 60 [--write]
      [--seeds 1,2] [--pooled] [--confirm 9,10]
"""

import argparse
import copy
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DUEL_DIR = os.path.join("data", "duel")
SHARED_FILE = os.path.join("data", "arena", "shared_fighters.json")
SHARED_IDS = ("duel_veyl", "duel_morrak", "quorvath")
SETTINGS_FILE = "v2_settings.json"

TOP_FIELDS = ("max_health", "attack", "defense", "speed", "energy_regen", "max_energy")
TECHNIQUE_FIELDS = ("power", "cooldown", "energy_cost", "knockback", "windup")
# How far and how wide a move reaches, and how long it lasts, shape who
# outranges whom, which a fighter's power alone cannot.
TECHNIQUE_REACH_FIELDS = ("cast_range", "hit_radius", "area_radius", "projectile_speed", "duration")
FACTORS = (0.75, 0.85, 0.92, 1.08, 1.15, 1.3)
# A change to how a move works may come with a change to the fighter's
# overall strength, so it can shift its match-ups without shifting its share.
# How much worse a step may make the field when no step makes it better.
UPHILL = 6.0
PARTNERS = (("top", "max_health"), ("top", "attack"))
PARTNER_FACTORS = (0.9, 0.95, 1.05, 1.1)
PAIR_LINE = re.compile(r"^(\S+)\s+(\S+)\s+[0-9.]+\s+\((\d+)-(\d+) of (\d+)\)\s+lead ([-+0-9.]+)")
# A fist shorter than this never lands past two bodies; longer, and the
# swap fighter's mirror locks in clashes.
PUNCH_REACH = (200, 300)
# The companion fighters' AI holds them this near and punches only when the
# fist reaches, so their fists never get shorter (the suite holds this too).
COMPANION_REACH = {"lioren": 230, "lioren_prequel": 230}
# Reaches whose order the fighter's look and captions promise: the first of
# each pair stays shorter than the second (a dagger never outreaches the
# polearm the weapon fighter takes up to keep its distance).
SHORTER = {"rennoa": ((("passive", "dagger_range"), ("passive", "polearm_range")),)}
# Figures the arena screen's own notes quote (its button notes and hints, not
# the fighters' descriptions), which the test suite holds: fighter, then the
# passive parameter, "technique.field", or a top field.
HELD = {
    "kestrin": {"max_nails"},
    "holvard": {"overtime_interval"},
    "brennik": {"piercing_blood", "supernova_blood", "flow_drain"},
    "garvo": {"feint_multiplier", "cheer_health_ratio"},
    "rennoa": {"rennoa_counter.duration", "rennoa_focus.duration", "dagger_speed"},
    "wendrik": {"throat_max", "throat_relief"},
    "bruml": {"gorilla_drain", "sister_drain", "gorilla_damage", "sister_front"},
    # The prequel's punch is quoted as its attack times the punch's power.
    "lioren_prequel": {"follow_attack", "beam_damage", "beam_solo_scale", "beam_guard_charge",
                       "prequel_love.windup", "attack", "punch.power"},
}


def pair_penalty(result, rounds):
    """How far one ordered pair is from a fair fight: how one-sided its rounds
    are and, where they all go one way, by how much health they are won."""
    wins, lead = result
    low = min(wins, rounds - wins)
    share = low / rounds if rounds else 0.5
    if share < 0.1:
        return 10.0 + 4.0 * abs(lead)
    if share < 0.2:
        return 3.0 + 1.5 * abs(lead)
    return 1.0 if share < 0.3 else 0.0


def share_penalty(share):
    return 0.0 if 0.36 <= share <= 0.64 else 200.0 * (abs(share - 0.5) - 0.14)


class Field:
    """The fighters' definitions as the search changes them."""

    def __init__(self, root):
        self.root = root
        self.files = {}
        for name in sorted(os.listdir(os.path.join(root, DUEL_DIR))):
            if name.endswith(".json") and name != SETTINGS_FILE:
                with open(os.path.join(root, DUEL_DIR, name), encoding="utf-8") as f:
                    definition = json.load(f)
                self.files[definition["id"]] = (name, definition)
        with open(os.path.join(root, SHARED_FILE), encoding="utf-8") as f:
            self.shared = json.load(f)

    def ids(self):
        return sorted(self.files)

    def definition(self, fid):
        """The definition as the arena fights it (adjustments applied)."""
        d = copy.deepcopy(self.files[fid][1])
        adj = self.shared.get(fid, {})
        for k, v in adj.items():
            if k == "techniques":
                for t in d.get("techniques", []):
                    t.update(v.get(t["id"], {}))
            elif k == "passive_parameters":
                d.setdefault("passive_parameters", {}).update(v)
            elif k != "id":
                d[k] = v
        return d

    def texts(self, fid):
        d = self.definition(fid)
        words = [d.get("passive_description", "")]
        words += [t.get("description", "") for t in d.get("techniques", [])]
        return "\n".join(w for w in words if isinstance(w, str))

    def get(self, fid, path):
        d = self.definition(fid)
        kind, *rest = path
        if kind == "top":
            return d.get(rest[0])
        if kind == "technique":
            for t in d["techniques"]:
                if t["id"] == rest[0]:
                    return t.get(rest[1])
            return None
        return d.get("passive_parameters", {}).get(rest[0])

    def set(self, fid, path, value):
        kind, *rest = path
        if fid in SHARED_IDS:
            adj = self.shared.setdefault(fid, {})
            if kind == "top":
                adj[rest[0]] = value
            elif kind == "technique":
                adj.setdefault("techniques", {}).setdefault(rest[0], {})[rest[1]] = value
            else:
                adj.setdefault("passive_parameters", {})[rest[0]] = value
            return
        d = self.files[fid][1]
        if kind == "top":
            d[rest[0]] = value
        elif kind == "technique":
            for t in d["techniques"]:
                if t["id"] == rest[0]:
                    t[rest[1]] = value
        else:
            d["passive_parameters"][rest[0]] = value

    def write(self, root):
        os.makedirs(os.path.join(root, DUEL_DIR), exist_ok=True)
        for fid, (name, d) in self.files.items():
            if fid in SHARED_IDS:
                continue
            _dump(os.path.join(root, DUEL_DIR, name), d)
        _dump(os.path.join(root, SHARED_FILE), self.shared)


def _dump(path, value):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        text = json.dumps(value, ensure_ascii=False, indent=2)
        # Lists of plain values stay on one line, as the files keep them.
        text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)
        f.write(text + "\n")
    os.replace(tmp, path)


def quoted(value, text):
    """Whether a caption seems to quote this number."""
    forms = {f"{value:g}"}
    if float(value).is_integer():
        forms.add(str(int(value)))
    # Shares read as percentages of the value, of its gain over 1, or of its
    # cut below 1 ("+30%", "降低30%"), or in tenths ("九成").
    for share in (value, value - 1.0, 1.0 - value):
        if 0 < share < 1:
            forms.add(f"{round(share * 100)}%")
            forms.add(f"{round(share * 100)}％")
            tenths = share * 10
            if abs(tenths - round(tenths)) < 1e-9 and 1 <= round(tenths) <= 9:
                forms.add("一二三四五六七八九"[round(tenths) - 1] + "成")
    return any(re.search(r"(?<![0-9.])" + re.escape(f) + r"(?![0-9])", text) for f in forms)


def held(fid, path):
    """Whether the screen's notes quote this figure: a path's words after its
    kind ("attack", "flow_drain", "punch.power") are the names HELD lists."""
    return ".".join(path[1:]) in HELD.get(fid, ())


def knobs(field, fid):
    d = field.definition(fid)
    text = field.texts(fid)
    found = []

    def usable(v):
        return isinstance(v, (int, float)) and not isinstance(v, bool) and v > 0 and not quoted(v, text)

    for k in TOP_FIELDS:
        if usable(d.get(k)):
            found.append(("top", k))
    for t in d.get("techniques", []):
        for k in TECHNIQUE_FIELDS + TECHNIQUE_REACH_FIELDS:
            if usable(t.get(k)):
                found.append(("technique", t["id"], k))
    for k, v in d.get("passive_parameters", {}).items():
        # Small whole numbers are counts (nails, shards, stacks): rules, not tuning.
        if usable(v) and not (float(v).is_integer() and v <= 20):
            found.append(("passive", k))
    return [path for path in found if not held(fid, path)]


def keeps_order(field, fid, path, new):
    """Whether setting path to new keeps every SHORTER pair of the fighter in order."""
    for short, long in SHORTER.get(fid, ()):
        a = new if path == short else field.get(fid, short)
        b = new if path == long else field.get(fid, long)
        if a is not None and b is not None and a >= b:
            return False
    return True


def stepped(old, factor, path, original, fid=""):
    new = old * factor
    # No number drifts beyond a few steps from where the fighter was authored.
    new = min(max(new, 0.6 * original), 1.6 * original)
    # A passive multiplier keeps its sense: a bonus stays a bonus, a cut a cut.
    if path[0] == "passive" and not float(original).is_integer():
        if original > 1.0:
            new = max(new, 1.01)
        elif original < 1.0:
            new = min(new, 0.99)
    if path[1:] == ("punch", "cast_range"):
        new = min(max(new, PUNCH_REACH[0], COMPANION_REACH.get(fid, 0)), PUNCH_REACH[1])
    if 0 < old <= 1.0:
        new = min(new, 1.0 if old == 1.0 else 0.95)
    if path[-1] == "max_health":
        return int(round(new / 50.0) * 50)
    if isinstance(old, int) or (float(old).is_integer() and old >= 20):
        new = int(round(new))
        if new == old and factor != 1.0:
            new = old + (1 if factor > 1 else -1)
        return max(1, new)
    return round(new, 2) if new >= 0.1 else round(new, 3)


class Bench:
    def __init__(self, exe, rounds, seeds, jobs, ids):
        self.exe = exe
        self.rounds = rounds
        self.seeds = seeds
        self.pool = ThreadPoolExecutor(max_workers=jobs)
        self.jobs = jobs
        self.ids = ids

    def run(self, root, pairs, seed):
        args = [self.exe, "--rounds", str(self.rounds), "--seed", str(seed), "--pairs"]
        for a, b in pairs:
            args += ["--pair", f"{a},{b}"]
        env = dict(os.environ, TESSARIL_ROOT=root)
        out = subprocess.run(args, env=env, capture_output=True, text=True, check=False)
        if out.returncode != 0:
            raise RuntimeError(out.stderr[-500:])
        summary = json.loads(out.stdout.strip().splitlines()[-1])
        table = {}
        for line in out.stderr.splitlines():
            m = PAIR_LINE.match(line)
            if m:
                table[(m.group(1), m.group(2))] = (int(m.group(3)), float(m.group(6)))
        return summary, table

    def field(self, root):
        """Every ordered pair on every seed: {seed: {pair: wins}} and the summaries."""
        pairs = [(a, b) for a in self.ids for b in self.ids]
        chunks = [pairs[i :: self.jobs] for i in range(self.jobs)]
        futures = [(s, self.pool.submit(self.run, root, c, s)) for s in self.seeds for c in chunks if c]
        tables = {s: {} for s in self.seeds}
        summaries = []
        for s, fut in futures:
            summary, table = fut.result()
            tables[s].update(table)
            summaries.append(summary)
        return tables, summaries


def score(tables, ids, rounds, pooled=False):
    """Penalty of the whole field and each fighter's share. Pooled, a pair's
    rounds on every seed count as one record, and its penalty is the chance
    that a run of `rounds` goes all one way: far less noisy than counting the
    seeds where it did, so a search chases fewer lucky draws."""
    total = 0.0
    wins = {f: 0 for f in ids}
    games = {f: 0 for f in ids}
    records = {}
    for table in tables.values():
        for (a, b), (w, lead) in table.items():
            if a != b and not pooled:
                total += pair_penalty((w, lead), rounds)
            pw, pn, pl = records.get((a, b), (0, 0, 0.0))
            records[(a, b)] = (pw + w, pn + rounds, pl + lead)
            wins[a] += w
            wins[b] += rounds - w
            games[a] += rounds
            games[b] += rounds
    if pooled:
        for (a, b), (w, n, lead_sum) in records.items():
            if a != b and n:
                total += sweep_chance(w, n, rounds)
                if w in (0, n):
                    # Every round one way: only the margin says whether a change helped.
                    total += 0.5 * abs(lead_sum * rounds / n)
    shares = {f: wins[f] / games[f] if games[f] else 0.5 for f in ids}
    total += sum(share_penalty(s) for s in shares.values())
    return total, shares


def sweep_chance(wins, played, rounds):
    """Chance that `rounds` rounds all go one way, for a pair that won `wins`
    of `played` (shrunk a half round toward even, so a clean record is not
    read as a certainty)."""
    q = (wins + 0.5) / (played + 1.0)
    return q**rounds + (1.0 - q) ** rounds


def beyond_90(table, rounds):
    return sum(1 for (a, b), (w, _) in table.items() if a != b and min(w, rounds - w) < 0.1 * rounds)


def kit_of(summaries, fid):
    used = {}
    matches = 0
    for s in summaries:
        f = s["fighters"].get(fid)
        if not f or not f["matches"]:
            continue
        matches += f["matches"]
        for k, v in f.get("kit", {}).items():
            used[k] = used.get(k, 0.0) + v * f["matches"]
    return {k: v / matches for k, v in used.items()} if matches else {}


def medians(summaries):
    values = [s["median_duration_s"] for s in summaries if s["matches"]]
    return sorted(values)[len(values) // 2] if values else 0.0


def unfinished(summaries):
    return sum(s["unfinished"] + s["faults"] for s in summaries)


def with_changes(field, candidates):
    """A copy of the field with each candidate's change, and its partner's, made."""
    trial = copy.deepcopy(field)
    for fid, path, _old, new, extra in candidates:
        trial.set(fid, path, new)
        if extra:
            trial.set(fid, extra[0], extra[2])
    return trial


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", default=os.path.join(ROOT, "build", "rel", "arena_bench"))
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--pooled", action="store_true", help="score each pair over all seeds at once")
    parser.add_argument("--confirm", default="",
                        help="seeds a kept change must also improve; the search never picks on them")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--candidates", type=int, default=14)
    parser.add_argument("--random-seed", type=int, default=7)
    parser.add_argument("--write", action="store_true", help="write kept changes into data/")
    parser.add_argument("--log", default="-")
    opts = parser.parse_args()

    rng = random.Random(opts.random_seed)
    seeds = [int(s) for s in opts.seeds.split(",")]
    log = sys.stdout if opts.log == "-" else open(opts.log, "a", encoding="utf-8")

    def say(*words):
        print(time.strftime("%H:%M:%S"), *words, file=log, flush=True)

    field = Field(ROOT)
    authored = copy.deepcopy(field)
    ids = field.ids()
    bench = Bench(opts.bench, opts.rounds, seeds, opts.jobs, ids)
    confirm_seeds = [int(s) for s in opts.confirm.split(",") if s]
    confirm_bench = Bench(opts.bench, opts.rounds, confirm_seeds, opts.jobs, ids) if confirm_seeds else None
    scratch = tempfile.mkdtemp(prefix="balance_search_")

    def materialise(f, name):
        root = os.path.join(scratch, name)
        if os.path.exists(root):
            shutil.rmtree(root)
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(root, "data"))
        f.write(root)
        return root

    def baseline(f):
        tables, summaries = bench.field(materialise(f, "base"))
        total, shares = score(tables, ids, opts.rounds, opts.pooled)
        return tables, summaries, total, shares

    tables, summaries, total, shares = baseline(field)

    def confirmed(f):
        c_tables, _ = confirm_bench.field(materialise(f, "confirm"))
        return c_tables, score(c_tables, ids, opts.rounds, opts.pooled)[0]

    if confirm_bench:
        start_tables, c_total = confirmed(field)
        say("confirm seeds", f"penalty {c_total:.2f}", {s: beyond_90(t, opts.rounds) for s, t in start_tables.items()})
    kits = {fid: kit_of(summaries, fid) for fid in ids}
    say("start", f"penalty {total:.0f}", {s: beyond_90(t, opts.rounds) for s, t in tables.items()},
        f"median {medians(summaries):.1f}")
    tabu = set()
    idle = 0
    best_field, best_total = copy.deepcopy(field), total
    deadline = time.time() + opts.minutes * 60
    kept = []

    def pair_weight(fid):
        return 1.0 + sum(pair_penalty(r, opts.rounds) for t in tables.values() for (a, b), r in t.items()
                         if a != b and fid in (a, b))

    while time.time() < deadline:
        weights = [pair_weight(f) for f in ids]
        candidates = []
        attempts = 0
        while len(candidates) < opts.candidates and attempts < 1000:
            attempts += 1
            fid = rng.choices(ids, weights)[0]
            options = knobs(field, fid)
            if not options:
                continue
            path = rng.choice(options)
            factor = rng.choice(FACTORS)
            key = (fid, path, factor > 1)
            if key in tabu or any(c[0] == fid and c[1] == path for c in candidates):
                continue
            old = field.get(fid, path)
            new = stepped(old, factor, path, authored.get(fid, path), fid)
            if new == old or not keeps_order(field, fid, path, new):
                continue
            extra = None
            partner = rng.choice(PARTNERS)
            if rng.random() < 0.5 and partner != path and not held(fid, partner) and field.get(fid, partner):
                was = field.get(fid, partner)
                extra = (partner, was, stepped(was, rng.choice(PARTNER_FACTORS), partner, authored.get(fid, partner)))
            candidates.append((fid, path, old, new, extra))

        def judge(candidate):
            fid, path, _, new, _ = candidate
            trial = with_changes(field, [candidate])
            root = materialise(trial, f"c_{fid}_{'_'.join(path[1:])}_{new}")
            pairs = [(fid, o) for o in ids] + [(o, fid) for o in ids if o != fid]
            new_tables = copy.deepcopy(tables)
            new_summaries = []
            for s in seeds:
                summary, table = bench.run(root, pairs, s)
                new_tables[s].update(table)
                new_summaries.append(summary)
            shutil.rmtree(root, ignore_errors=True)
            if unfinished(new_summaries):
                return None
            kit = kit_of(new_summaries, fid)
            for move, share in kits[fid].items():
                if share >= 0.2 and kit.get(move, 0.0) < 0.6 * share:
                    return None
            t, _ = score(new_tables, ids, opts.rounds, opts.pooled)
            return t - total, new_tables

        with ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as outer:
            results = list(outer.map(judge, candidates))
        every = sorted(((r[0], c) for c, r in zip(candidates, results) if r is not None), key=lambda x: x[0])
        ranked = [(g, c) for g, c in every if g < 0]
        climb = 0.0
        # Climbing past a ridge is a bet the confirming seeds would refuse.
        if not confirm_bench and not ranked and idle >= 2 and every and every[0][0] < UPHILL:
            # Stuck: take the least bad step, to look past the ridge; the best
            # field seen so far is the one written.
            ranked, climb = every[:1], UPHILL
        for c, r in zip(candidates, results):
            if (r is None or r[0] >= 0) and c[4] is None:
                tabu.add((c[0], c[1], c[3] > c[2]))
        if not ranked:
            idle += 1
            say("no gain this round")
            # The field has moved since most of the refused steps were tried.
            if idle >= 3:
                tabu.clear()
                idle = 0
            continue
        idle = 0
        chosen = []
        for gain, c in ranked:
            if len(chosen) < 3 and all(c[0] != o[0] for _, o in chosen):
                chosen.append((gain, c))
        for attempt in (chosen, chosen[:1]):
            trial = with_changes(field, [c for _, c in attempt])
            t_tables, t_summaries, t_total, t_shares = baseline(trial)
            held_up = t_total < total + climb and not unfinished(t_summaries) and 32.0 <= medians(t_summaries) <= 140.0
            if held_up and confirm_bench:
                _, n_total = confirmed(trial)
                say(f"on the confirming seeds {c_total:.2f} -> {n_total:.2f}")
                held_up = n_total < c_total
                if held_up:
                    c_total = n_total
            if held_up:
                field, tables, summaries, total, shares = trial, t_tables, t_summaries, t_total, t_shares
                kits = {fid: kit_of(summaries, fid) for fid in ids}
                for gain, (fid, path, old, new, extra) in attempt:
                    kept.append((fid, path, old, new, extra))
                    if climb:
                        tabu.add((fid, path, not new > old))  # no stepping straight back
                    also = f" with {'/'.join(extra[0][1:])} {extra[1]} -> {extra[2]}" if extra else ""
                    say("keep", fid, "/".join(path[1:]), old, "->", new, also,
                        f"({gain:+.1f})")
                say(f"penalty {total:.2f}", {s: beyond_90(tb, opts.rounds) for s, tb in tables.items()},
                    f"median {medians(summaries):.1f}",
                    "shares", " ".join(f"{k}:{v:.2f}" for k, v in shares.items()))
                break
        else:
            for _, c in chosen:
                if c[4] is None:
                    tabu.add((c[0], c[1], c[3] > c[2]))
            say("combined change did not hold")
        if total < best_total:
            best_field, best_total = copy.deepcopy(field), total
            if opts.write:
                best_field.write(ROOT)

    say("done", f"penalty {total:.0f}, best {best_total:.0f}", len(kept), "changes kept")
    shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
