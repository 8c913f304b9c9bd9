#!/usr/bin/env python3
"""Start-up of the game in its window against a bare SDL program that opens the same window and
GLES context and shows one cleared frame. Each program runs RUNS times on its own X display
(Xvfb); every run starts with an empty shader cache (a fresh MESA_SHADER_CACHE_DIR) unless
--warm is given. Reports medians, in milliseconds:
  - bare: the bare program's first frame, measured inside it from main();
  - splash: the game's first frame (the splash), measured inside it from the window's opening call;
  - menu: the game's first interactive frame of the menu;
  - and the same three from the launch of the process to the printed line (wall clock).

  python3 bench/startup/measure.py BUILD_DIR [RUNS] [--warm]
"""
import os, re, shutil, statistics, subprocess, sys, tempfile, time

def run(cmd, patterns, env):
    """Runs `cmd` until every pattern has been printed; returns {name: (inside_ms, wall_ms)}."""
    started = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)
    found = {}
    for line in proc.stdout:
        for name, pattern in patterns.items():
            m = re.search(pattern, line)
            if m and name not in found:
                found[name] = (float(m.group(1)), (time.monotonic() - started) * 1000)
        if len(found) == len(patterns):
            break
    proc.kill()
    proc.wait()
    return found

def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 7
    warm = "--warm" in sys.argv
    display = ":97"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    results = {"bare": [], "splash": [], "menu": []}
    walls = {"bare": [], "splash": [], "menu": []}
    data = tempfile.mkdtemp(prefix="skrivo-startup-")
    cache = tempfile.mkdtemp(prefix="skrivo-shaders-")
    try:
        for i in range(runs):
            for program in ("bare", "game"):
                env = dict(os.environ, DISPLAY=display)
                if not warm:
                    shutil.rmtree(cache, ignore_errors=True)
                    os.makedirs(cache)
                env["MESA_SHADER_CACHE_DIR"] = cache
                if program == "bare":
                    found = run([os.path.join(build, "bench/startup/bare_window")],
                                {"bare": r"first frame shown after ([\d.]+) ms"}, env)
                else:
                    found = run([os.path.join(build, "skrivo"), "--data-dir", data],
                                {"splash": r"first frame \(the splash\) shown after ([\d.]+) ms",
                                 "menu": r"menu is interactive after ([\d.]+) ms"}, env)
                for name, (inside, wall) in found.items():
                    results[name].append(inside)
                    walls[name].append(wall)
    finally:
        xvfb.kill()
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(cache, ignore_errors=True)
    print(f"{runs} runs each, {'warm' if warm else 'empty'} shader cache (medians, ms)")
    for name in ("bare", "splash", "menu"):
        if results[name]:
            print(f"  {name:7s} inside {statistics.median(results[name]):8.1f}   "
                  f"from launch {statistics.median(walls[name]):8.1f}")
    if results["bare"] and results["splash"]:
        print(f"  splash / bare from launch: {statistics.median(walls['splash']) / statistics.median(walls['bare']):.2f}x")

if __name__ == "__main__":
    main()
