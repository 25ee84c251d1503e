#!/usr/bin/env python3
"""Makes the pictures of the user guide (README.md) from real runs of the programs.

    python3 tools/screenshots/make_screenshots.py [--build DIR] [--font FILE] [--out DIR]
                                                  [--only NAME,...] [--keep DIR] [--jobs N]

It builds swbox, swgedcom, the demo database and the screen dump tool (cmake, in
build/screenshots unless --build names another build directory), then plays each scene
below: its keys are typed into the program, in a fresh copy of the demo database, and
the screen the program shows when the keys have run out (while it waits for the next
one) becomes a PNG in docs/images/. Printer output is kept; the chart printed sideways is
drawn by the programs' own virtual printer (sw_paper_picture) as it comes out on paper
(NAME.png), and turned a quarter turn to the left so that it reads as on the screen
(NAME-turned.png).

Every scene is checked twice before its picture is written:
  * the program itself (swbox or swgedcom of the build) is run headless with the
    same keys, and its final screen must be the dump tool's screen, character for
    character; so the picture is what the program really shows;
  * the screen must hold the scene's marker text.
A scene that fails a check, or whose run fails or hangs, keeps its old picture (if
any) and is reported; the other scenes go on. The script then ends with status 1, so
that a change of the programs that moves a screen is noticed: adjust the scene's keys
or marker and run the script again. Re-running the script refreshes every picture.

The date is fixed at 5 March 1991 in the pictures, so they only change when the
programs do. The font is the misc-fixed 9x15 of Debian's xfonts-base
(apt-get install xfonts-base); the build does not need it, the pictures are committed.

Standard library only.
"""

import argparse
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "fonts"))

import pc_screen  # noqa: E402
from pcf_font import PcfFont  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_BUILD = os.path.join(REPO, "build", "screenshots")
DEFAULT_FONT = "/usr/share/fonts/X11/misc/9x15.pcf.gz"
DEFAULT_OUT = os.path.join(REPO, "docs", "images")
PICTURE_DATE = "3/5/1991"
RUN_TIMEOUT = 60  # seconds for one run of a program; a run that takes longer has hung


class Scene:
    """One run of a program: its keys, the directory it starts in, and what it gives.

    `screen` names the picture of the screen, `marker` a text that screen must show;
    `printer` names the picture of the paper, for a run that prints sideways."""

    def __init__(self, program, keys, screen=None, marker=None, printer=None, start="demo"):
        self.program = program
        self.keys = keys
        self.screen = screen
        self.marker = marker
        self.printer = printer
        self.start = start  # "demo": a copy of the demo database; "empty": an empty directory
        self.name = screen or printer


# A chart of George Victor of Waldeck (person 19 of the demo database), whose
# three generations fit on one screen: box type 1, boxes 20 wide, the names in
# capitals, no spouse numbers, no code numbers, three generations.
CHART = "B\n19\n"
CHART_SETTINGS = "1\n20\nY\nN\nN\n3\n"

SCENES = [
    Scene("swbox", "\nC\n", "swbox-first-run", "Creating new options file", start="empty"),
    Scene("swbox", "\n", "swbox-menu", "B - Box tree printout"),
    Scene("swbox", "\n{F9}B\nVictoria ?\n", "swbox-search", "Push F1 if this is the correct"),
    Scene("swbox", "\n{F9}" + CHART, "swbox-box-types", "Box type 1 or box type 2"),
    Scene("swbox", "\n{F9}" + CHART + "1\n20\nY\nN\nN\n", "swbox-chart-questions",
          "Print how many generations?"),
    Scene("swbox", "\n{F9}" + CHART + CHART_SETTINGS, "swbox-chart-screen",
          "Use ARROW keys to move"),
    Scene("swbox", "\nO\n", "swbox-options-1", "Path for .DT4 data files"),
    Scene("swbox", "\nO\n{F1}", "swbox-options-2", "Printer Options - Screen 2"),
    Scene("swbox", "\n" + CHART + CHART_SETTINGS, "swbox-print-question", "(R)egular print"),
    # Sideways on the printer, regular width, tall letters.
    Scene("swbox", "\n" + CHART + CHART_SETTINGS + "S\n1\n1\n", printer="swbox-sideways-paper"),
    Scene("swgedcom", "", "swgedcom-menu", "Choose a letter"),
    Scene("swgedcom", "C\nC\n\nROYAL.GED\nY\n", "swgedcom-export", "FINISHED"),
]


# Pictures of the guide drawn by an end-to-end test instead of a scene (run it with
# E2E_IMAGES=docs/images), and the test that draws each.
E2E_PICTURES = {
    "swbox-sideways-pdf-page1": "tests/e2e/swbox_pdf_print_test.sh",
    "swbox-chart-picture": "tests/e2e/swbox_picture_test.sh",
}


class SceneFailed(Exception):
    """A scene that could not be made; its old picture stays."""


def run(command, **kwargs):
    return subprocess.run(command, check=False, **kwargs)


def run_program(command, keys, **kwargs):
    """Runs a program on its keys; a run that does not end in time has hung."""
    try:
        return run(command, input=keys.encode("utf-8"), stdout=subprocess.PIPE,
                   stderr=subprocess.PIPE, timeout=RUN_TIMEOUT, **kwargs)
    except subprocess.TimeoutExpired:
        raise SceneFailed(f"{os.path.basename(command[0])} did not end within "
                          f"{RUN_TIMEOUT} seconds") from None


def build(build_dir, jobs):
    """Configures and builds what the scenes need; returns the build directory."""
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        configure = [
            "cmake", "-S", REPO, "-B", build_dir,
            "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_COMPILER=g++",
            "-DCMAKE_CXX_FLAGS_RELEASE=-O2", "-DSW_TESTS=OFF", "-DSW_SCREENSHOT_TOOL=ON",
        ]  # fmt: skip
        if run(configure, stdout=subprocess.DEVNULL).returncode != 0:
            sys.exit("screenshots: cmake could not configure " + build_dir)
    targets = ["swbox", "swgedcom", "sw_screendump", "sw_paper_picture", "demo_database"]
    if run(["cmake", "--build", build_dir, "-j", str(jobs), "--target"] + targets).returncode != 0:
        sys.exit("screenshots: the build failed")
    return build_dir


def prepare(scene, demo_dir, work):
    """A fresh start directory for one run of the scene."""
    path = tempfile.mkdtemp(prefix=scene.name + ".", dir=work)
    if scene.start == "demo":
        for name in os.listdir(demo_dir):
            shutil.copy(os.path.join(demo_dir, name), path)
    return path


def host_environment():
    """The environment of a headless run: no host settings of the caller's."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("SW_") and k != "NO_COLOR"}
    env["LC_ALL"] = "C.UTF-8"
    return env


def dump(tool, scene, directory, date, printer_file=None):
    """Runs the scene in the dump tool; returns (exit status, PcScreen)."""
    screen_file = os.path.join(directory, "..", os.path.basename(directory) + ".screen")
    command = [tool, scene.program, directory, screen_file, "--date=" + date]
    if printer_file:
        command.append("--printer=" + printer_file)
    result = run_program(command, scene.keys, env=host_environment())
    if result.returncode not in (0, 3):
        raise SceneFailed(f"the dump tool failed with status {result.returncode}: "
                          + result.stderr.decode("utf-8", "replace").strip())
    return result.returncode, pc_screen.PcScreen.load(screen_file)


def headless(binary, scene, directory):
    """Runs the real program headless; returns (exit status, its final screen lines)."""
    env = host_environment()
    env["SW_LPT1"] = os.path.join(directory, "LPT1.PRN")
    result = run_program([binary], scene.keys, cwd=directory, env=env)
    return result.returncode, result.stdout.decode("utf-8", "replace").split("\n")


def check_same(scene, dumped_status, dumped, real_status, real_output):
    """The real program's final screen is the last lines of its output."""
    want = dumped.lines()
    got = real_output[-len(want) - 1 : -1] if want else []
    problems = []
    if dumped_status != real_status:
        problems.append(f"exit status {real_status}, dump tool {dumped_status}")
    if got != want:
        for i, (a, b) in enumerate(zip(got + [""] * len(want), want)):
            if a != b:
                problems.append(f"row {i + 1}: program {a!r}, dump tool {b!r}")
                break
    return problems


def make_scene(scene, args, tool, demo_dir, font, work):
    binary = os.path.join(args.build, scene.program)
    today = datetime.date.today()

    # The check: the dump tool and the real program, both on today's date.
    real_status, real_output = headless(binary, scene, prepare(scene, demo_dir, work))
    dumped_status, dumped = dump(tool, scene, prepare(scene, demo_dir, work),
                                 f"{today.month}/{today.day}/{today.year}")
    problems = check_same(scene, dumped_status, dumped, real_status, real_output)
    if problems:
        raise SceneFailed("the dump differs from the program: " + "; ".join(problems))

    # The pictures, on the fixed date.
    directory = prepare(scene, demo_dir, work)
    printer_file = os.path.join(work, scene.name + ".prn") if scene.printer else None
    _, screen = dump(tool, scene, directory, PICTURE_DATE, printer_file)
    pictures = {}
    if scene.screen:
        if not any(scene.marker in line for line in screen.lines()):
            raise SceneFailed(f"the screen lacks {scene.marker!r}:\n  "
                              + "\n  ".join(screen.lines()))
        pictures[scene.screen] = pc_screen.render(screen, font)
    if scene.printer:
        size = os.path.getsize(printer_file)
        paper_picture = os.path.join(work, scene.printer + ".png")
        turned_picture = os.path.join(work, scene.printer + "-turned.png")
        drawn = subprocess.run(
            [os.path.join(os.path.dirname(tool), "sw_paper_picture"), printer_file,
             paper_picture, turned_picture],
            capture_output=True, text=True, timeout=120)
        if drawn.returncode != 0:
            raise SceneFailed(f"the printer bytes ({size}): {drawn.stderr.strip()}")
        if " 0 dots" in drawn.stdout:
            raise SceneFailed(f"no graphics reached the printer ({size} bytes)")
        for name, path in ((scene.printer, paper_picture),
                           (scene.printer + "-turned", turned_picture)):
            with open(path, "rb") as f:
                pictures[name] = f.read()
        detail = f" ({size} bytes to the printer, {drawn.stdout.strip()})"
    else:
        detail = ""
    # Written only once every check of the scene has passed.
    for name, png in pictures.items():
        write_atomically(os.path.join(args.out, name + ".png"), png)
    return [", ".join(name + ".png" for name in pictures) + detail]


def write_atomically(path, data):
    """Writes a file under a scratch name and renames it into place, so that an
    interrupted run never leaves half a picture."""
    scratch = path + ".part"
    with open(scratch, "wb") as f:
        f.write(data)
    os.replace(scratch, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=DEFAULT_BUILD, help="the build directory")
    parser.add_argument("--font", default=DEFAULT_FONT, help="a PCF font (9x15 misc-fixed)")
    parser.add_argument("--out", default=DEFAULT_OUT, help="where the pictures go")
    parser.add_argument("--only", default="", help="scene names, separated by commas")
    parser.add_argument("--keep", default="", help="keep the runs' directories here")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 2),
                        help="parallel build jobs (default 4 at most)")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if not os.path.exists(args.font):
        sys.exit(f"screenshots: no font {args.font}; apt-get install xfonts-base")
    font = PcfFont(args.font)
    build(args.build, args.jobs)
    tool = os.path.join(args.build, "sw_screendump")
    demo_dir = os.path.join(args.build, "demo-database")
    os.makedirs(args.out, exist_ok=True)

    names = [n for n in args.only.split(",") if n]
    unknown = [n for n in names if n not in {s.name for s in SCENES}]
    if unknown:
        sys.exit("screenshots: no scene " + ", ".join(unknown))
    chosen = [s for s in SCENES if not names or s.name in names]
    failed = []

    def make_all(work):
        for scene in chosen:
            try:
                for line in make_scene(scene, args, tool, demo_dir, font, work):
                    print(line, flush=True)
            except SceneFailed as failure:
                failed.append(scene.name)
                print(f"{scene.name}: NOT MADE, the old picture stays: {failure}", flush=True)

    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        make_all(args.keep)
    else:
        with tempfile.TemporaryDirectory(prefix="sw-screenshots.") as work:
            make_all(work)
    print(f"{len(chosen) - len(failed)} scenes made, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
