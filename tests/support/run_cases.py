#!/usr/bin/python3
"""Runs the test cases of one source file of a test program in one process,
and names every case that failed.

    run_cases.py [--case-timeout S] [--part I/N] <program> <source.cpp>... <sources-file>

A process per case paid the sanitizers' start and leak check, Qt's start and
the fixture's first steps once a case (half of the suite's time); a file's
cases now share one process. What that must not cost:

- a failing case is named: the program's own "[  FAILED  ]" lines, and at
  the end each failed case run again alone, with what that run says (a case
  that fails only after the cases before it left something behind is said
  as such, and fails the run as well);
- every case runs: a case that crashes the process or hangs past its time
  (--case-timeout, 120 s) is named and the file's cases after it run in a
  new process;
- a fault the process shows only at its end (a leak the sanitizer finds at
  exit, a failure outside any case) is traced to the case that makes it by
  running the file's cases one by one;
- a long file can be run in N parts (--part I/N: its cases I, I+N, ...),
  which the build runs side by side;
- several short files can share one process (their cases in the
  program's order), which saves the start and end of a process each;
- no case is left out: every case the program lists must come from one of
  the sources in <sources-file> (the ones given a test of their own), or
  this run fails naming it.

The program's cases and their files are read from the program itself
(--gtest_list_tests), once per build of the program, into <program>.cases.
"""

import json
import os
import queue
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

# Picture makers (run by scripts/screens) and disabled cases are not run.
def listed(suite, name):
    return not (suite.endswith("Screens") or name == "Screens"
                or name.startswith("DISABLED_") or suite.startswith("DISABLED_")
                or "/DISABLED_" in suite)


def read_cases(program):
    """[(full name, source file)] in the program's order, from a list kept
    beside the program and made again when the program is newer."""
    cache = program + ".cases"
    try:
        if os.path.getmtime(cache) >= os.path.getmtime(program):
            with open(cache, encoding="utf-8") as f:
                return [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]
    except OSError:
        pass
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cases.json")
        subprocess.run([program, "--gtest_list_tests", "--gtest_output=json:" + out],
                       check=True, stdout=subprocess.DEVNULL)
        with open(out, encoding="utf-8") as f:
            doc = json.load(f)
    cases = []
    for suite in doc["testsuites"]:
        for case in suite["testsuite"]:
            if listed(suite["name"], case["name"]):
                cases.append((suite["name"] + "." + case["name"], os.path.realpath(case["file"])))
    # several files of one program are run at once: each writes the same
    # list, and renames it into place whole
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(cache), prefix=".cases.")
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.writelines(f"{name}\t{path}\n" for name, path in cases)
    os.replace(tmp, cache)
    return cases


# Google Test's lines at a case's start and end (a failed parameterised case
# adds ", where GetParam() = ..."); searched, not matched at the start, as a
# case's own output may leave its last line open.
RUN = re.compile(r"\[ RUN      \] ([^\s,]+)$")
END = re.compile(r"\[(       OK |  FAILED  |  SKIPPED )\] ([^\s,]+)(, where .*)? \(\d+ ms\)$")


def run(program, cases, case_timeout):
    """Runs `cases` in one process, printing what it prints. Returns
    (outcome of each case that started: "OK", "FAILED", "SKIPPED", "crashed"
    or "timed out"; the exit status)."""
    cmd = [program, "--gtest_filter=" + ":".join(cases)]
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            start_new_session=True)
    lines = queue.Queue()

    def reader():
        for raw in proc.stdout:
            lines.put(raw)
        lines.put(None)

    threading.Thread(target=reader, daemon=True).start()
    outcome = {}
    current, since = None, time.monotonic()  # the case running, since when
    killed = False
    while True:
        try:
            raw = lines.get(timeout=None if killed else
                            max(0.1, since + case_timeout - time.monotonic()))
        except queue.Empty:
            # a case (or the start or end around the cases) that hangs
            os.killpg(proc.pid, signal.SIGKILL)
            killed = True
            print(f"run_cases: {current or os.path.basename(program)} still running after "
                  f"{case_timeout:g} s: stopped", flush=True)
            if current:
                outcome[current] = "timed out"
                current = None
            continue
        if raw is None:
            break
        sys.stdout.buffer.write(raw)
        line = raw.decode("utf-8", "replace").rstrip("\r\n")
        m = RUN.search(line)
        if m:
            current, since = m.group(1), time.monotonic()
            continue
        m = END.search(line)
        if m and m.group(2) == current:
            outcome[current] = m.group(1).strip()
            current, since = None, time.monotonic()
    sys.stdout.flush()
    status = proc.wait()
    if current is not None:
        outcome[current] = "crashed"
    return outcome, status


def main():
    args = sys.argv[1:]
    case_timeout = 120.0
    part, parts = 0, 1
    while len(args) > 1 and args[0] in ("--case-timeout", "--part"):
        if args[0] == "--case-timeout":
            case_timeout = float(args[1])
        else:
            part, parts = (int(n) for n in args[1].split("/"))
        args = args[2:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, sources_file = args[0], args[-1]
    given = [os.path.realpath(a) for a in args[1:-1]]
    with open(sources_file, encoding="utf-8") as f:
        sources = {os.path.realpath(line.strip()) for line in f if line.strip()}

    everything = read_cases(program)
    strays = [name for name, path in everything if path not in sources]
    cases = [name for name, path in everything if path in given][part::parts]
    for source in given:
        if not any(path == source for _, path in everything):
            print(f"run_cases: no case in {source}")
    source = " ".join(os.path.basename(g) for g in given)

    outcome, status = {}, 0
    left = cases
    while left:
        got, status = run(program, left, case_timeout)
        outcome.update(got)
        left = [c for c in left if c not in outcome]
        if not got:
            break  # no case started: the program cannot start
        # else the process ended before its last case: the rest in a new one
    never = [c for c in cases if c not in outcome]
    failed = [c for c in cases if outcome.get(c) in ("FAILED", "crashed", "timed out")]

    report = []
    if never:
        report.append(f"{len(never)} case(s) never ran (the program exited with status {status}): "
                      + ", ".join(never))
    if status != 0 and not failed and not never:
        # a fault seen only at the process's end: find the case that makes it
        print(f"run_cases: the process ended with status {status} after its cases passed; "
              "running them one by one", flush=True)
        for c in cases:
            _, alone = run(program, [c], case_timeout)
            if alone != 0:
                failed.append(c)
                report.append(f"{c}: the process ends with status {alone} after it")
        if not failed:
            report.append(f"the process ended with status {status} after its cases passed, "
                          "though each passes alone")
    else:
        for c in failed:
            print(f"run_cases: {c} ({outcome[c]}) run again alone", flush=True)
            got, alone = run(program, [c], case_timeout)
            if got.get(c) == "OK" and alone == 0:
                before = cases[:cases.index(c)]
                report.append(f"{c}: {outcome[c]} after the cases before it in its file, "
                              f"passes alone (it depends on what one of them left: {', '.join(before)})")
            else:
                report.append(f"{c}: {outcome[c]}; alone: {got.get(c, 'did not run')}, status {alone}")
    for name in strays:
        report.append(f"{name} is in no source file given a test entry: it would never run")

    ran = sum(1 for c in cases if c in outcome)
    if report:
        print(f"\nrun_cases: {os.path.basename(program)} {os.path.basename(source)}: "
              f"{ran} of {len(cases)} case(s) ran, these failed:")
        for line in report:
            print(f"  FAILED CASE {line}")
        return 1
    print(f"run_cases: {os.path.basename(source)}: {ran} case(s) passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
