#!/usr/bin/env python3
"""A new player's journey through the real game in a real X window.

Starts its own Xvfb and ranking server, then drives the `pelotrix` binary with X
input events only (xdotool clicks and the Escape key) from a fresh data folder:
choose a country, play a round to a miss, look at the nations' standings, restart, go
back to the menu, switch the music off, quit, start again and play. The game's --qa lines say where the active
zone and the buttons are; every tap is a real click. A screenshot of each step is
written to the output folder.
"""
import argparse
import json
import os
import re
import signal
import sqlite3
import ssl
import subprocess
import sys
import time
import urllib.request
from pathlib import Path

WIDTH, HEIGHT = 540, 960
STEP_TIMEOUT = 60  # seconds; the sanitizer build starts slowly
ZONE = re.compile(r"QA zone (.+) at (-?\d+) (-?\d+) taps (\d+)$")
BUTTON = re.compile(r"QA button (.+) at (-?\d+) (-?\d+)$")
SANITIZER = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer")
STARTED = []  # every game run, stopped at the end whatever happened


class JourneyError(Exception):
    pass


class Game:
    """One run of the game binary, with its log read line by line."""

    def __init__(self, args, env, data_dir, name):
        self.log_path = args.out / f"{name}.log"
        self.log = open(self.log_path, "w")
        command = [args.game, "--data-dir", str(data_dir), "--qa", "--size", f"{WIDTH}x{HEIGHT}",
                   "--ranking-url", env["RANKING_URL"], "--ca-file", env["CA_FILE"]]
        self.process = subprocess.Popen(command, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        STARTED.append(self.process)
        self.env = env
        self.seen = 0
        self.unread = []
        self.buttons = {}

    def read(self):
        """Takes in the log lines written since the last read; buttons are noted at once."""
        text = self.log_path.read_text(errors="replace").splitlines()
        fresh, self.seen = text[self.seen:], len(text)
        for line in fresh:
            if "Scene loaded: " in line:
                self.buttons.clear()
            match = BUTTON.search(line)
            if match:
                self.buttons[match.group(1)] = (int(match.group(2)), int(match.group(3)))
        self.unread.extend(fresh)

    def wait_for(self, pattern, what):
        """The next unread line matching `pattern`; the lines before it are passed over."""
        deadline = time.time() + STEP_TIMEOUT
        regex = re.compile(pattern)
        while time.time() < deadline:
            self.check_alive()
            self.read()
            while self.unread:
                match = regex.search(self.unread.pop(0))
                if match:
                    return match
            time.sleep(0.02)
        raise JourneyError(f"timed out waiting for {what} ({pattern})")

    def button(self, suffix):
        deadline = time.time() + STEP_TIMEOUT
        while time.time() < deadline:
            self.check_alive()
            self.read()
            for path, point in self.buttons.items():
                if path.endswith(suffix):
                    # The first frame is logged before X shows the window; a click before that is lost.
                    self.window()
                    return point
            time.sleep(0.02)
        raise JourneyError(f"no button {suffix} on show")

    def window(self):
        """The game's window once X shows it."""
        deadline = time.time() + STEP_TIMEOUT
        while time.time() < deadline:
            self.check_alive()
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                   env=self.env, capture_output=True, text=True, timeout=STEP_TIMEOUT)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.1)
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=self.env,
                               capture_output=True, text=True, timeout=STEP_TIMEOUT).stdout.split()
        raise JourneyError(f"the game's window never showed; visible windows: {shown}; see {self.log_path}")

    def check_alive(self):
        code = self.process.poll()
        if code is not None:
            raise JourneyError(f"the game died with status {code}; see {self.log_path}")

    def quit_and_wait(self):
        try:
            return self.process.wait(timeout=STEP_TIMEOUT)
        finally:
            self.log.close()


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        where = kwargs.get("env", {}).get("DISPLAY")
        raise JourneyError(f"{' '.join(command)} on {where} failed ({done.returncode}): {done.stderr.strip()}")
    return done


def click(env, point):
    x, y = point
    run(["xdotool", "mousemove", str(x), str(y)], env=env)
    # Press and release in different frames, as a finger does.
    run(["xdotool", "mousedown", "1"], env=env)
    time.sleep(0.05)
    run(["xdotool", "mouseup", "1"], env=env)


def key(game, name):
    # Without a window manager nothing gives the window the keyboard: take it first.
    env = game.env
    run(["xdotool", "windowfocus", "--sync", game.window()], env=env)
    run(["xdotool", "key", name], env=env)


def screenshot(env, out, name):
    time.sleep(0.5)  # what the step brought has had time to arrive
    run(["scrot", "--overwrite", str(out / f"{name}.png")], env=env)


def country_points(env, code):
    context = ssl.create_default_context(cafile=env["CA_FILE"])
    with urllib.request.urlopen(f"{env['RANKING_URL']}/country/get/{code}", context=context, timeout=5) as answer:
        return json.load(answer)["points"]


def stored(data_dir, key_name):
    with sqlite3.connect(f"file:{data_dir / 'prefs.sqlite'}?mode=ro", uri=True) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = ?", (key_name,)).fetchone()
    return None if row is None else row[0]


def eventually(check, what):
    deadline = time.time() + STEP_TIMEOUT
    while not check():
        if time.time() > deadline:
            raise JourneyError(what)
        time.sleep(0.1)


def play_round(game, env, moves):
    """Taps the active zone through `moves` booked moves, then beside it: a miss."""
    booked = 0
    while booked < moves:
        zone = game.wait_for(ZONE.pattern, "an active zone")
        if int(zone.group(4)) == 1:
            booked += 1
        click(env, (int(zone.group(2)), int(zone.group(3))))
    game.wait_for(ZONE.pattern, "the next move")
    click(env, (WIDTH // 10, HEIGHT // 2))  # the pitch's edge, beside every zone


def start_services(args):
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    cert_dir = out / "cert"
    run(["bash", str(args.source / "scripts" / "ranking-cert"), str(cert_dir)])
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = b""
    while not display.endswith(b"\n"):  # Xvfb writes the display number once it listens
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise JourneyError("Xvfb did not start")
        display += chunk
    os.close(read_fd)
    display = display.decode().strip()
    server_log = open(out / "server.log", "w")
    server = subprocess.Popen([args.server, "--listen", "127.0.0.1", "--port", "0", "--cert",
                               str(cert_dir / "server.pem"), "--key", str(cert_dir / "server.key"),
                               "--data-dir", str(out / "server-data")],
                              stdout=subprocess.PIPE, stderr=server_log, text=True)
    port = re.search(r"listening on (\d+)", server.stdout.readline()).group(1)
    # The X and GL libraries SDL loads are unloaded before the leak check, which then
    # cannot tell their own allocations from ours: leaks are checked by the other tests.
    asan = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env = dict(os.environ, DISPLAY=f":{display}", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS=asan,
               RANKING_URL=f"https://127.0.0.1:{port}", CA_FILE=str(cert_dir / "ca.pem"))
    env.pop("SDL_VIDEODRIVER", None)
    return env, [server, xvfb]


def journey(args, env):
    out, data_dir = args.out, args.out / "data"
    data_dir.mkdir()
    points_before = country_points(env, "DZ")

    game = Game(args, env, data_dir, "first-run")
    click(env, game.button("/Country algeria"))
    game.wait_for(r"Selected country: algeria", "the choice")
    game.wait_for(r"Scene loaded: Game", "the round")
    eventually(lambda: stored(data_dir, "selectedCountry") == "algeria", "the choice is not stored")
    screenshot(env, out, "1-round")

    play_round(game, env, moves=4)
    restart = game.button("/Restart")
    screenshot(env, out, "2-game-over")
    eventually(lambda: (stored(data_dir, "bestScore") or 0) > 0, "no best score stored after the round")
    best = stored(data_dir, "bestScore")
    eventually(lambda: country_points(env, "DZ") == points_before + int(best),
               "the ranking server never received the round's score")

    # The trophy opens the nations' standings; the back key closes them, not the screen.
    click(env, game.button("/Country Leaderboard/Leaderboard"))
    game.button("/Standings/Back")
    screenshot(env, out, "2b-nations")
    key(game, "Escape")
    time.sleep(1)
    game.read()
    if any("Scene loaded: " in line for line in game.unread):
        raise JourneyError("the back key left the game-over screen instead of closing the standings")

    click(env, restart)
    game.wait_for(r"Scene loaded: Game", "the restarted round")
    screenshot(env, out, "3-restart")
    play_round(game, env, moves=1)
    game.button("/Restart")  # the back key leads to the menu once the round is over
    key(game, "Escape")
    game.wait_for(r"Scene loaded: MainMenu", "the main menu")
    game.button("/Selected Country/Play")  # the chosen country's panel
    click(env, game.button("MainMenu Canvas/Settings"))
    game.wait_for(r"Scene loaded: Settings", "the settings")
    click(env, game.button("/Music/Switch"))
    eventually(lambda: stored(data_dir, "setting_music") == 0, "switching the music off was not stored")
    screenshot(env, out, "4-settings")
    click(env, game.button("Settings Canvas/Back"))
    game.wait_for(r"Scene loaded: MainMenu", "the main menu after the settings")
    click(env, game.button("MainMenu Canvas/Settings"))
    game.wait_for(r"Scene loaded: Settings", "the settings, to quit")
    click(env, game.button("Settings Canvas/Quit"))
    if game.quit_and_wait() != 0:
        raise JourneyError("the game did not quit cleanly")

    again = Game(args, env, data_dir, "second-run")
    play = again.button("/Selected Country/Play")
    screenshot(env, out, "5-returning-player")
    assert stored(data_dir, "setting_music") == 0, "music came back on"
    assert stored(data_dir, "bestScore") == best, "the best score was lost"
    click(env, play)
    again.wait_for(r"Scene loaded: Game", "the returning player's round")
    again.wait_for(ZONE.pattern, "the returning player's first zone")
    screenshot(env, out, "6-returning-round")
    again.process.send_signal(signal.SIGTERM)
    if again.quit_and_wait() != 0:
        raise JourneyError("the game did not stop cleanly on SIGTERM")
    for log in (game.log_path, again.log_path):
        if SANITIZER.search(log.read_text(errors="replace")):
            raise JourneyError(f"the sanitizers reported a fault in {log}")


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=STEP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    if args.out.exists():
        subprocess.run(["rm", "-rf", str(args.out)], check=True)
    env, services = start_services(args)
    try:
        journey(args, env)
    except (JourneyError, AssertionError) as error:
        print(f"journey: {error}", file=sys.stderr)
        for log in sorted(args.out.glob("*.log")):  # CI shows only this output
            tail = log.read_text(errors="replace").splitlines()[-25:]
            print(f"--- the last lines of {log.name}:", *tail, sep="\n", file=sys.stderr)
        return 1
    finally:
        for process in [*STARTED, *services]:
            stop(process)
    print(f"journey: done; screenshots in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
