#!/usr/bin/env bash
# Compile every source and test file of a build folder alone (-fsyntax-only, without the
# precompiled headers and the unity units), in parallel: a file that does not include what it
# uses fails here, though the unity build hides it. A file that passed is checked again only
# when it, a header it reads or its flags changed. Usage: scripts/check-includes.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "${1:-build-test}" <<'EOF'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys, tempfile

build = os.path.abspath(sys.argv[1])
entries = json.load(open(os.path.join(build, "compile_commands.json")))
root = os.getcwd() + os.sep
cache_path = os.path.join(build, "check-includes.json")

def flags(entry):
    args = shlex.split(entry["command"])
    out, skip = [args[0]], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-include", "-o", "-c"):
            skip = True  # the precompiled header, the object file, the unit compiled
        elif a.startswith(("-fsanitize", "-g", "-W")) or a == "-fno-omit-frame-pointer":
            pass
        else:
            out.append(a)
    return out + ["-w", "-fsyntax-only"]

# Each source with the flags of the target that compiles it: a unity unit stands for the
# sources it includes.
jobs = {}
for e in entries:
    f = e["file"]
    if f.endswith(".cxx") and "/Unity/" in f:
        sources = re.findall(r'^#include "(.+)"$', open(f).read(), re.M)
    elif f.startswith(root) and not f.startswith(build + os.sep):
        sources = [f]
    else:
        continue  # generated: moc output, the precompiled header's own unit
    for s in sources:
        jobs.setdefault(s, (flags(e), e["directory"]))

hashes = {}
def digest(path):
    if path not in hashes:
        try:
            with open(path, "rb") as f:
                hashes[path] = hashlib.sha1(f.read()).hexdigest()
        except OSError:
            hashes[path] = None
    return hashes[path]

# What passed: per source the key of its flags and the files it read, with their hashes then.
try:
    saved = json.load(open(cache_path))
    known, cache = saved["hashes"], saved["passed"]
except (OSError, ValueError, KeyError):
    known, cache = {}, {}

def unchanged(source, key):
    seen = cache.get(source)
    return seen is not None and seen["key"] == key and all(digest(p) == known.get(p) for p in seen["files"])

def check(source, cmd, cwd):
    with tempfile.NamedTemporaryFile(suffix=".d") as deps:
        r = subprocess.run(cmd + ["-MD", "-MF", deps.name, source], cwd=cwd, capture_output=True, text=True)
        read = open(deps.name).read().replace("\\\n", " ").split(":", 1)[-1].split() if r.returncode == 0 else []
    return r.returncode, r.stderr, read

todo = []
for source, (cmd, cwd) in sorted(jobs.items()):
    key = hashlib.sha1(json.dumps([cmd, cwd]).encode()).hexdigest()
    if not unchanged(source, key):
        todo.append((source, cmd, cwd, key))
failed = 0
cores = len(os.sched_getaffinity(0))
# A first compile of every file takes many minutes: a line every twentieth of the way says it goes on.
if todo:
    print(f"check-includes: compiling {len(todo)} of {len(jobs)} files alone on {cores} cores", file=sys.stderr)
step = max(1, len(todo) // 20)
with concurrent.futures.ThreadPoolExecutor(cores) as pool:
    runs = [pool.submit(check, s, cmd, cwd) for s, cmd, cwd, _ in todo]
    for done, ((source, _, cwd, key), run) in enumerate(zip(todo, runs), 1):
        rc, err, read = run.result()
        if done % step == 0 and done < len(todo):
            print(f"check-includes: {done}/{len(todo)}", file=sys.stderr, flush=True)
        if rc != 0:
            failed += 1
            cache.pop(source, None)
            print(f"--- {os.path.relpath(source)} does not compile alone:\n{err}", file=sys.stderr)
        else:
            cache[source] = {"key": key, "files": [os.path.normpath(os.path.join(cwd, p)) for p in read]}
            # Taken as the compile ends: a file edited while the check runs is checked again next time.
            for p in cache[source]["files"]:
                digest(p)
passed = {s: cache[s] for s in jobs if s in cache}
files = {p for seen in passed.values() for p in seen["files"]}
with open(cache_path + ".new", "w") as f:
    json.dump({"hashes": {p: digest(p) for p in files}, "passed": passed}, f)
os.replace(cache_path + ".new", cache_path)
print(f"check-includes: {len(jobs)} files, {len(todo)} compiled, {failed} failed", file=sys.stderr)
sys.exit(1 if failed else 0)
EOF
