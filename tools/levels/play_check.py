#!/usr/bin/env python3
"""Plays every level of the level list with the bot, once steering and once without steering.

Each level is played alone from a fresh save (the remote level list is replaced by that one
entry), with `skrivo simulate --levels 1 --bot steer` and `--bot idle`. A good level is won by
the steering bot and lost by the idle one. Prints one line a level and exits non-zero when a
level does not behave so.

    python3 tools/levels/play_check.py [--skrivo build/release/skrivo] [--seed S] [level_id ...]
"""
import argparse, json, os, subprocess, sys, tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def play(skrivo, entry, bot, seed, work):
    data = tempfile.mkdtemp(dir=work)
    remote = os.path.join(data, "remote.json")
    report = os.path.join(data, "report.json")
    with open(remote, "w") as f:
        json.dump({"levels_config_list": [dict(entry, repeat_level=True)]}, f)
    env = dict(os.environ, SKRIVO_ASSETS=os.path.join(ROOT, "assets"))
    run = subprocess.run([skrivo, "simulate", "--levels", "1", "--bot", bot, "--seed", str(seed),
                          "--data-dir", data, "--remote-config", remote, "--report", report],
                         env=env, capture_output=True, text=True)
    if not os.path.exists(report):
        return {"outcome": "error", "why": (run.stderr.strip().splitlines() or ["no report"])[-1]}
    with open(report) as f:
        attempt = json.load(f)["levels"][0]
    if run.returncode != 0:
        attempt["why"] = (run.stderr.strip().splitlines() or ["exit %d" % run.returncode])[-1]
    return attempt


def track_coins(entry):
    """The coins lying along the level's sub-levels (what a run that catches them all earns)."""
    total = 0
    for sub in entry["sublevel_ids"]:
        with open(os.path.join(ROOT, "assets", "levels", "design", sub + ".json")) as f:
            total += sum(i.get("money", 5) for i in json.load(f)["items"] if i["type"] == "coin")
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--skrivo", default=os.path.join(ROOT, "build", "release", "skrivo"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("levels", nargs="*")
    args = parser.parse_args()
    with open(os.path.join(ROOT, "assets", "configs", "levels_config.json")) as f:
        entries = json.load(f)["Levels"]
    if args.levels:
        entries = [e for e in entries if e["level_id"] in args.levels]
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        print("%-9s %-34s %-6s %8s %6s %6s %6s %6s | %s" % ("level", "sub-levels", "steer", "caught", "lost", "coins",
                                                          "track", "secs", "idle"))
        for entry in entries:
            steer = play(args.skrivo, entry, "steer", args.seed, work)
            idle = play(args.skrivo, entry, "idle", args.seed, work)
            won = steer.get("outcome") == "complete" and "why" not in steer
            lost = idle.get("outcome") == "fail"
            bad += 0 if won and lost else 1
            print("%-9s %-34s %-6s %8s %6s %6s %6s %6s | %s%s" % (
                entry["level_id"], ",".join(entry["sublevel_ids"]), "won" if won else steer.get("outcome"),
                steer.get("pencils_caught", "-"), steer.get("pencils_lost", "-"), steer.get("coins_earned", "-"),
                track_coins(entry), steer.get("game_seconds", "-"), "lost" if lost else idle.get("outcome"),
                ("  (%s)" % steer["why"]) if "why" in steer else ""))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
