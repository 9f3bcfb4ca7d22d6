#!/usr/bin/python3
"""The check that each source of a library compiles alone, when the build
compiles it in a batch (<library>_alone: CMakeLists.txt), in a third of the
time of parsing every header again for every source.

    check_alone.py header <sources> <dir> [--clang <clang++>] -- <compile command>
    check_alone.py check <dir> [--clang <clang++>] -- <compile command>

`header` (a job of its own: the precompiled header of
<library>_alone_header, which the library's checks wait for) lists with the preprocessor the headers each source of
<sources> (one path a line) reads alone, and makes in <dir> up to two
precompiled headers of headers that many of them read: the headers every
source reads, and those every source reads that reads the header the most
sources share beyond them. For each source it notes the headers it reads
and the largest of the two it may take: one whose every header the source
reads alone anyway. Its list of dependencies names every source and every
header read, so it is made again whenever one changes.

`check` compiles one source to its syntax only, with the precompiled header
noted for it (if any), leaves an empty object, and lists as the object's
dependencies the headers the source reads alone: the same source is
checked again only when it or one of those changes.

A source compiled with a precompiled header of headers it reads anyway is
compiled as it is alone, but that those headers come before its first line
instead of where it includes them: a name it uses above the line that
includes its header would pass, which the build that compiles each source
alone (a developer's Debug build) still refuses. A source that defines or
undefines a macro before an include takes no precompiled header (the
headers may read it).

With --clang (a tree GCC builds) clang's front end checks, without GCC's
warning, sanitizer and debug options, as cmake/syntax_only.sh does.
"""

import os
import re
import subprocess
import sys


def split_command(args):
    """(compiler, flags, source, object, dependency file, its target) of a
    compile command."""
    compiler, rest = args[0], args[1:]
    flags, source, obj, depfile, target = [], None, None, None, None
    i = 0
    while i < len(rest):
        a = rest[i]
        if a in ("-o", "-c", "-MT", "-MF"):
            value = rest[i + 1]
            if a == "-o":
                obj = value
            elif a == "-c":
                source = value
            elif a == "-MF":
                depfile = value
            else:
                target = value
            i += 2
            continue
        if a != "-MD":
            flags.append(a)
        i += 1
    return compiler, flags, source, obj, depfile, target or obj


def without_cmake_header(flags):
    """The flags without those of CMake's precompiled header (the header
    job's own, and the checks' use of it, which only orders them)."""
    out, i = [], 0
    while i < len(flags):
        f = flags[i]
        if f == "-Xclang" and i + 1 < len(flags) and flags[i + 1] in ("-include", "-include-pch"):
            i += 4
        elif f == "-Xclang" and i + 1 < len(flags) and flags[i + 1] == "-emit-pch":
            i += 2
        elif f == "-include" and i + 1 < len(flags) and "cmake_pch" in flags[i + 1]:
            i += 2
        elif f == "-x" and i + 1 < len(flags) and flags[i + 1] == "c++-header":
            i += 2
        elif f in ("-Winvalid-pch", "-fpch-instantiate-templates"):
            i += 1
        else:
            out.append(f)
            i += 1
    return out


def for_clang(flags):
    """GCC's flags as clang's front end takes them for a check."""
    dropped = re.compile(r"^(-W.*|-fsanitize.*|-fno-sanitize.*|-fno-omit-frame-pointer|-g|-g[0-9])$")
    return [f for f in flags if not dropped.match(f)] + ["-w"]


def headers_read(compiler, flags, source):
    """The files the source reads alone, in the order first read (the
    preprocessor's dependency list)."""
    out = subprocess.run([compiler, *flags, "-M", "-MF", "/dev/stdout", "-E", "-o", "/dev/null", source],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    words = out.replace("\\\n", " ").split()[1:]
    return [w for w in words if os.path.realpath(w) != os.path.realpath(source)]


# How a header read by every source is named in a precompiled header: a
# header of the project by its path from the include folder it was found in,
# a standard or Qt header by its name (a header included by its full path
# would find the ones it includes next elsewhere); the standard library's
# inner headers and what has no such name are left to the headers that
# include them.
def spelling(path, include_dirs):
    project = [d for d in include_dirs if not d.startswith("/usr/")]
    for d in project:
        if path.startswith(d.rstrip("/") + "/"):
            name = path[len(d.rstrip("/")) + 1:]
            return f'"{name}"' if name.endswith(".h") else None
    for d in include_dirs:
        d = d.rstrip("/")
        if not path.startswith(d + "/"):
            continue
        name = path[len(d) + 1:]
        if re.search(r"/c\+\+/\d+$", d):
            return f"<{name}>" if "/" not in name and "." not in name else None
        if d.endswith("/qt6"):
            ok = re.match(r"^Qt\w+/q\w+\.h$", name) and not name.endswith("_impl.h")
            return f"<{name}>" if ok else None
    return None


def include_dirs_of(compiler, flags):
    """The folders the compiler searches, in its order."""
    out = subprocess.run([compiler, *flags, "-E", "-x", "c++", "-v", "/dev/null", "-o", "/dev/null"],
                         check=True, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True).stderr
    dirs, inside = [], False
    for line in out.splitlines():
        if line.startswith("#include <...> search starts here") or line.startswith('#include "..." search starts here'):
            inside = True
            continue
        if line.startswith("End of search list"):
            break
        if inside and line.startswith(" "):
            dirs.append(os.path.normpath(line.strip()))
    return dirs


def defines_before_include(source):
    """Whether the source defines or undefines a macro above an include."""
    seen_define = False
    with open(source, encoding="utf-8", errors="replace") as f:
        for line in f:
            if re.match(r"\s*#\s*(define|undef)\b", line):
                seen_define = True
            elif seen_define and re.match(r"\s*#\s*include\b", line):
                return True
    return False


def write_whole(path, text):
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


def key_of(source):
    return os.path.realpath(source).strip("/").replace("/", "%")


def make_header(args):
    sources_file, out_dir = args[0], args[1]
    args = args[2:]
    clang = None
    if args[0] == "--clang":
        clang, args = args[1], args[2:]
    command = args[1:]  # after "--"
    compiler, flags, source, obj, depfile, target = split_command(command)
    if not any(f in ("-emit-pch", "c++-header") for f in flags):
        # the header job's empty source, compiled after the header: nothing
        # to do
        if depfile:
            with open(depfile, "w", encoding="utf-8") as f:
                f.write(f"{target}: {source}\n")
        open(obj, "w").close()
        return 0
    flags = without_cmake_header(flags)
    if clang:
        compiler, flags = clang, for_clang(flags)
    with open(sources_file, encoding="utf-8") as f:
        sources = [line.strip() for line in f if line.strip()]
    os.makedirs(out_dir, exist_ok=True)

    read = {s: headers_read(compiler, flags, s) for s in sources}
    sets = {s: {os.path.realpath(h) for h in hs} for s, hs in read.items()}
    plain = [s for s in sources if not defines_before_include(s)]

    # the headers every source reads, and those every source reads that
    # reads the header (of the project) read by the most beyond them
    groups = []
    if plain:
        every = set.intersection(*(sets[s] for s in plain))
        groups.append((plain, every))
        best = None
        for h in sorted(set().union(*(sets[s] for s in plain)) - every):
            if not h.endswith(".h") or h.startswith("/usr/"):
                continue
            members = [s for s in plain if h in sets[s]]
            if len(members) < 2 or len(members) == len(plain):
                continue
            common = set.intersection(*(sets[s] for s in members))
            score = len(members) * len(common)
            if best is None or score > best[0]:
                best = (score, members, common)
        if best and best[0] > len(plain) * len(every):
            groups.append((best[1], best[2]))

    dirs = include_dirs_of(compiler, flags)
    headers = []  # (path of the precompiled header, the files it read)
    for n, (members, common) in enumerate(groups):
        names = []
        for h in read[members[0]]:
            real = os.path.realpath(h)
            name = spelling(os.path.normpath(h), dirs) if real in common else None
            if name and name not in names:
                names.append(name)
        if not names:
            continue
        text = os.path.join(out_dir, f"common{n}.hxx")
        with open(text + ".new", "w", encoding="utf-8") as f:
            f.write("".join(f"#include {name}\n" for name in names))
        os.replace(text + ".new", text)
        pch = text + ".pch"
        subprocess.run([compiler, *flags, "-x", "c++-header", "-Xclang", "-fpch-instantiate-templates",
                        text, "-o", pch + ".new", "-MD", "-MT", pch, "-MF", text + ".d"], check=True)
        os.replace(pch + ".new", pch)
        with open(text + ".d", encoding="utf-8") as f:
            words = f.read().replace("\\\n", " ").split()[1:]
        took = {os.path.realpath(w) for w in words} - {os.path.realpath(text)}
        headers.append((pch, took))
    headers.sort(key=lambda h: -len(h[1]))

    for s in sources:
        usable = [pch for pch, took in headers if s in plain and took <= sets[s]]
        base = os.path.join(out_dir, key_of(s))
        write_whole(base + ".use", usable[0] if usable else "")
        write_whole(base + ".deps", "\n".join(read[s]) + "\n")

    everything = sorted(set(sources) | {sources_file} | {h for hs in read.values() for h in hs})
    with open(depfile, "w", encoding="utf-8") as f:
        f.write(target.replace(" ", "\\ ") + ": " + " \\\n  ".join(p.replace(" ", "\\ ") for p in everything) + "\n")
    open(obj, "w").close()
    return 0


def check(args):
    out_dir = args[0]
    args = args[1:]
    clang = None
    if args[0] == "--clang":
        clang, args = args[1], args[2:]
    command = args[1:]
    compiler, flags, source, obj, depfile, target = split_command(command)
    flags = without_cmake_header(flags)
    if clang:
        compiler, flags = clang, for_clang(flags)
    base = os.path.join(out_dir, key_of(source))
    try:
        with open(base + ".use", encoding="utf-8") as f:
            pch = f.read().strip()
        with open(base + ".deps", encoding="utf-8") as f:
            deps = [line.strip() for line in f if line.strip()]
    except OSError:
        # not listed by the header job (a source added since): alone, and
        # its own list of headers
        pch, deps = "", headers_read(compiler, flags, source)
    extra = ["-include-pch", pch] if pch else []
    rc = subprocess.run([compiler, *flags, *extra, "-fsyntax-only", source]).returncode
    if rc != 0:
        return rc
    if depfile:
        with open(depfile, "w", encoding="utf-8") as f:
            f.write(target.replace(" ", "\\ ") + ": " +
                    " \\\n  ".join(p.replace(" ", "\\ ") for p in [source, *deps]) + "\n")
    if obj:
        open(obj, "w").close()
    return 0


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "header":
        return make_header(sys.argv[2:])
    if len(sys.argv) > 2 and sys.argv[1] == "check":
        return check(sys.argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
