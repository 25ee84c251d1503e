#!/usr/bin/env python3
"""Runs the example commands of README.md and of the manual pages, taken from
those files themselves, each file's examples in order in scratch directories
of their own.

    python3 tests/docs/doc_examples.py BUILD_DIR [--list]

Which blocks are examples (the rule for everyone who writes one):

  README.md   every code block, indented or fenced, is run, except
              - a fenced block whose language is not empty, sh, shell or bash
                (```text shows commands without running them), and
              - a block right after the line  <!-- not run -->  (an HTML
                comment, which the page does not show; a blank line may stand
                between them).
  man pages   (docs/man/*.1.in) every block between .EX and .EE, and every
              block between .nf and .fi inside the section .SH EXAMPLES, is
              run, except one right after the comment line  .\\" not run
              (.RS and .PP may stand between them). Other .nf blocks (tables)
              are not run. The roff escapes \\e \\- \\(aq \\(ga \\(dq \\& are
              read as the characters they print.

Where an example runs: each file gets a fresh HOME and a fresh start
directory, and its blocks run there one after the other as bash scripts
(set -e -o pipefail), so that a block may use what an earlier one made.
  - the start directory holds a copy of the demo database (with its
    FOPTIONS.DT4) and two GEDCOM files, kennedy.ged and family.ged;
  - HOME holds copies of the demo database in ~/stemwick, ~/floppy and
    ~/oldpc/SW (with ~/oldpc/FOPTIONS.DT4 naming the data path C:\\SW\\), and
    nothing under ~/royal or ~/tree, which the examples make;
  - /usr/share/stemwick and /usr/local/share/stemwick name a staged copy of
    what "make install" puts there (the demo database, royal92.ged);
  - swbox and swgedcom are the build's, first on PATH; the SW_ variables of
    the caller are removed; standard input is empty and no terminal, so a
    program that waits for a key ends with status 3.
A block that installs packages, builds or uses root (apt-get, apt, make,
sudo, cmake) is never run: unless marked not to run, it fails the test.
A block that runs a script of the source tree (bench/, tests/, tools/,
fuzz/, demo/ at the start of a word) is a command for the developer, run in
a checkout: it is passed over, and says so.
A block passes when it ends within two minutes with the status it should
and what it printed holds none of the programs' failure texts. The status is
0, except that
  - a block that pipes no keys into swbox or swgedcom (one that starts a
    program for the user, "cd ~/royal && swbox") may end with 3, the program
    left waiting for a key;
  - a block right after the marker <!-- exit status N --> (README) or
    .\\" exit status N (man page) must end with N, for an example that says
    how it ends ("it ends with status 3, waiting for a command"). The marker
    may stand with blank lines, .RS and .PP between it and the block.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TIMEOUT = 120
# The status of a program whose headless input ran out while it waited.
INPUT_RAN_OUT = 3
FAILURE_TEXTS = ("does not exist or does not contain data files", "cannot be ",
                 "is missing and cannot", "drive not ready", "drive is not ready",
                 "printer not ready", "Error trying", "Error -", "did not finish",
                 "No such file", "command not found", "Permission denied")
ROFF_ESCAPES = (("\\e", "\\"), ("\\-", "-"), ("\\(aq", "'"), ("\\(ga", "`"),
                ("\\(dq", '"'), ("\\&", ""))
MARKDOWN_NOT_RUN = "<!-- not run -->"
ROFF_NOT_RUN = '.\\" not run'
MARKDOWN_STATUS = re.compile(r"^<!-- exit status (\d+) -->$")
ROFF_STATUS = re.compile(r'^\.\\" exit status (\d+)$')
# A script of the source tree.
SOURCE_TREE = re.compile(r"(^|[\s=;&|(])(\./)?(bench|tests|tools|fuzz|demo)/\S")
# Keys piped into one of the programs, maybe after variable settings.
KEYS_PIPED = re.compile(r"\|\s*(\w+=\S*\s+)*(swbox|swgedcom)\b")
# Commands an example may never run here: they install, build or need root.
FORBIDDEN = re.compile(r"(^|[\s;&|(])(apt-get|apt|make|sudo|cmake)(\s|$)", re.M)


def markdown_examples(text):
    """The code blocks of a Markdown text that are to run: (line, code)."""
    lines = text.split("\n")
    blocks = []
    i = 0
    skip_next = False
    status = None
    previous_blank = True
    in_list_item = False
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        marked = MARKDOWN_STATUS.match(stripped)
        if stripped == MARKDOWN_NOT_RUN or marked:
            skip_next = not marked
            status = int(marked.group(1)) if marked else None
            i += 1
            previous_blank = True
            continue
        fence = re.match(r"^( {0,3})(```+|~~~+)\s*([^`\s]*)", line)
        if fence:
            marker, language = fence.group(2), fence.group(3).lower()
            start = i + 1
            i += 1
            body = []
            while i < len(lines) and not lines[i].strip().startswith(marker):
                body.append(lines[i])
                i += 1
            i += 1
            if not skip_next and language in ("", "sh", "shell", "bash"):
                blocks.append((start, "\n".join(body), status))
            skip_next = False
            status = None
            previous_blank = False
            continue
        list_item = re.match(r"^ {0,3}(\d+\.|[-*+]) ", line)
        if list_item:
            in_list_item = True
        elif stripped and not line.startswith(" "):
            in_list_item = False
        # An indented block: after a blank line, four blanks more than the
        # text it stands in (a list item's text is indented by its marker).
        indent = 4 + (3 if in_list_item and not list_item else 0)
        if previous_blank and stripped and len(line) - len(line.lstrip(" ")) >= indent:
            start = i + 1
            body = []
            while i < len(lines) and (not lines[i].strip() or
                                      len(lines[i]) - len(lines[i].lstrip(" ")) >= indent):
                body.append(lines[i][indent:])
                i += 1
            while body and not body[-1].strip():
                body.pop()
            if not skip_next:
                blocks.append((start, "\n".join(body), status))
            skip_next = False
            status = None
            previous_blank = False
            continue
        if stripped:
            skip_next = False
            status = None
        previous_blank = not stripped
        i += 1
    return blocks


def roff_text(line):
    for escape, character in ROFF_ESCAPES:
        line = line.replace(escape, character)
    return line


def man_examples(text):
    """The example blocks of a manual page's source: (line, code)."""
    lines = text.split("\n")
    blocks = []
    section = ""
    not_run = False
    status = None
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        marked = ROFF_STATUS.match(line.strip())
        if line.strip() == ROFF_NOT_RUN or marked:
            not_run = not marked
            status = int(marked.group(1)) if marked else None
            i += 1
            continue
        opening = line.strip()
        if opening == ".EX" or (opening == ".nf" and section == "EXAMPLES"):
            closing = ".EE" if opening == ".EX" else ".fi"
            start = i + 1
            i += 1
            body = []
            while i < len(lines) and lines[i].strip() != closing:
                body.append(roff_text(lines[i]))
                i += 1
            if not not_run:
                blocks.append((start, "\n".join(body), status))
            not_run = False
            status = None
        elif opening not in (".RS", ".PP", ""):
            not_run = False
            status = None
        i += 1
    return blocks


def copy_database(source, target):
    shutil.copytree(source, target)


def make_fixture(build, scratch):
    """The staged install, HOME and the start directory of one file's run."""
    demo = os.path.join(build, "demo-database")
    if not os.path.exists(os.path.join(demo, "FAMLFILE.DT4")):
        sys.exit("FAIL: %s holds no demo database (build the target demo_database)" % demo)
    stage = os.path.join(scratch, "stage", "share", "stemwick")
    copy_database(demo, os.path.join(stage, "demo"))
    shutil.copy(os.path.join(ROOT, "demo", "royal92.ged"), stage)
    shutil.copy(os.path.join(ROOT, "demo", "README.md"), stage)

    home = os.path.join(scratch, "home")
    os.makedirs(home)
    for name in ("stemwick", "floppy"):
        copy_database(demo, os.path.join(home, name))
    oldpc = os.path.join(home, "oldpc")
    os.makedirs(oldpc)
    copy_database(demo, os.path.join(oldpc, "SW"))
    os.remove(os.path.join(oldpc, "SW", "FOPTIONS.DT4"))

    start = os.path.join(scratch, "start")
    copy_database(demo, start)
    kennedy = os.path.join(ROOT, "tests", "data", "gedcom", "kennedy.ged")
    for name in ("kennedy.ged", "family.ged"):
        shutil.copy(kennedy, os.path.join(start, name))
    bin_dir = os.path.join(scratch, "bin")
    os.makedirs(bin_dir)
    for program in ("swbox", "swgedcom"):
        os.symlink(os.path.join(build, program), os.path.join(bin_dir, program))
    tmp = os.path.join(scratch, "tmp")
    os.makedirs(tmp)

    env = {k: v for k, v in os.environ.items() if not k.startswith("SW_") and k != "NO_COLOR"}
    env.update(HOME=home, PATH=bin_dir + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
               TMPDIR=tmp, LC_ALL="C.UTF-8")
    # The old PC's options file: the first start asks for the data path.
    made = subprocess.run(["swbox"], cwd=oldpc, env=env, input=b"\n\nC:\\SW\\\nS\n",
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if made.returncode != 0:
        sys.exit("FAIL: ~/oldpc/FOPTIONS.DT4 could not be made:\n" + made.stdout.decode(errors="replace"))
    return stage, start, env


def staged(code, stage):
    for prefix in ("/usr/local/share/stemwick", "/usr/share/stemwick"):
        code = code.replace(prefix, stage)
    return code


def run_file(build, path, blocks, scratch_root):
    """Runs one file's blocks; returns the number that failed."""
    scratch = tempfile.mkdtemp(prefix=os.path.basename(path) + ".", dir=scratch_root)
    stage, start, env = make_fixture(build, scratch)
    failed = 0
    for line, code, status_wanted in blocks:
        script = "set -e -o pipefail\ncd %s\n%s\n" % (shell_quote(start), staged(code, stage))
        where = "%s:%d" % (os.path.relpath(path, ROOT), line)
        if SOURCE_TREE.search(code):
            print("skip: %s (a command of the source tree): %s" % (where, code.splitlines()[0]))
            continue
        if FORBIDDEN.search(code):
            failed += 1
            print("FAIL: %s: installs, builds or needs root; mark it as not run:\n%s\n"
                  % (where, code))
            continue
        try:
            done = subprocess.run(["bash", "-c", script], env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=TIMEOUT)
            status, output = done.returncode, done.stdout.decode("utf-8", errors="replace")
        except subprocess.TimeoutExpired as expired:
            status, output = "timeout", (expired.output or b"").decode("utf-8", errors="replace")
        if status_wanted is not None:
            wanted = (status_wanted,)
        elif KEYS_PIPED.search(code):
            wanted = (0,)
        else:
            wanted = (0, INPUT_RAN_OUT)
        problems = []
        if status not in wanted:
            problems.append("status %s, not %s" % (status, " or ".join(map(str, wanted))))
        problems += ['printed "%s"' % text for text in FAILURE_TEXTS if text in output]
        if problems:
            failed += 1
            print("FAIL: %s: %s\n--- example ---\n%s\n--- output (last lines) ---\n%s\n"
                  % (where, ", ".join(problems), code, "\n".join(output.splitlines()[-25:])))
        else:
            print("ok: %s (status %s): %s" % (where, status, code.splitlines()[0] if code else ""))
    return failed


def shell_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def documents():
    files = [os.path.join(ROOT, "README.md")]
    man = os.path.join(ROOT, "docs", "man")
    files += sorted(os.path.join(man, f) for f in os.listdir(man) if f.endswith(".1.in"))
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        yield path, markdown_examples(text) if path.endswith(".md") else man_examples(text)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: doc_examples.py BUILD_DIR [--list]")
    build = os.path.abspath(sys.argv[1])
    if "--list" in sys.argv[2:]:
        for path, blocks in documents():
            for line, code, status in blocks:
                print("== %s:%d%s\n%s" % (os.path.relpath(path, ROOT), line,
                                          "" if status is None else " (exit status %d)" % status,
                                          code))
        return 0
    for program in ("swbox", "swgedcom"):
        if not os.access(os.path.join(build, program), os.X_OK):
            sys.exit("FAIL: %s/%s is missing" % (build, program))
    scratch_root = tempfile.mkdtemp(prefix="sw-doc-examples.")
    failed = 0
    count = 0
    try:
        for path, blocks in documents():
            if not blocks:
                print("FAIL: %s has no examples" % os.path.relpath(path, ROOT))
                failed += 1
                continue
            count += len(blocks)
            failed += run_file(build, path, blocks, scratch_root)
    finally:
        shutil.rmtree(scratch_root, ignore_errors=True)
    if failed:
        print("FAIL: %d of %d examples" % (failed, count))
        return 1
    print("PASS: doc_examples (%d examples)" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
