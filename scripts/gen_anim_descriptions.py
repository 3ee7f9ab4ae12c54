#!/usr/bin/env python3
"""Writes the animation description files of res/effects from scripts/anim_descriptions.txt.

    scripts/gen_anim_descriptions.py          write every file the list names
    scripts/gen_anim_descriptions.py --check  only report files that are missing or out of date

The list's format is described at its top. Output is stable (sorted keys, fixed layout), so a
re-run without list changes changes no file.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LIST = ROOT / "scripts" / "anim_descriptions.txt"
OUT = ROOT / "res" / "effects"
FRAME_RATE = 60


class ListError(Exception):
    pass


def parse_events(tokens, number, where):
    events = []
    for tok in tokens:
        name, sep, at = tok.partition("@")
        if not sep or not name:
            raise ListError(f"{where}: event '{tok}' is not NAME@{'FRAME' if number is int else 'SECONDS'}")
        try:
            events.append({"name": name, ("frame" if number is int else "time"): number(at)})
        except ValueError:
            raise ListError(f"{where}: event '{tok}' has no number after @")
    return events


def parse_parts(spec, number, where):
    """'A 30 loop x@3 ; B 20' -> [(name, length, loop, events)]"""
    parts = []
    for chunk in spec.split(";"):
        tokens = chunk.split()
        if len(tokens) < 2:
            raise ListError(f"{where}: '{chunk.strip()}' needs a name and a length")
        name, length = tokens[0], tokens[1]
        try:
            length = number(length)
        except ValueError:
            raise ListError(f"{where}: '{name}' has no length")
        if length < 0:
            raise ListError(f"{where}: '{name}' has a negative length")
        rest = tokens[2:]
        loop = bool(rest) and rest[0] == "loop"
        events = parse_events(rest[1:] if loop else rest, number, f"{where} {name}")
        for e in events:
            at = e.get("frame", e.get("time"))
            if at < 0 or at > length:
                raise ListError(f"{where} {name}: event {e['name']} lies outside 0..{length}")
        parts.append((name, length, loop, events))
    return parts


def armature_doc(name, spec, where):
    movements = []
    for mname, frames, loop, events in parse_parts(spec, int, where):
        if not events:
            events = [{"frame": frames, "name": "aniFinish"}]
        movements.append({"name": mname, "frames": frames, "loop": loop, "events": events})
    return {"frameRate": FRAME_RATE, "armatures": [{"name": name, "movements": movements}]}


def skeleton_doc(spec, where):
    animations = {}
    # whether a model's animation loops is the caller's choice; "loop" in the list is a reminder
    for aname, seconds, _loop, events in parse_parts(spec, float, where):
        anim = {"duration": seconds}
        if events:
            anim["events"] = events
        animations[aname] = anim
    return {"animations": animations}


def read_list():
    """-> {relative path: text}"""
    files = {}
    models = []
    default = None

    def put(rel, doc, where):
        text = json.dumps(doc, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
        if rel in files and files[rel] != text:
            raise ListError(f"{where}: {rel} is written twice with different content")
        files[rel] = text

    for number, raw in enumerate(LIST.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        where = f"{LIST.name}:{number}"
        head, _, spec = line.partition(":")
        words = head.split()
        kind, args = words[0], words[1:]
        if kind == "armature":
            if not args or not spec.strip():
                raise ListError(f"{where}: armature NAME [at=PATH] : MOVEMENTS")
            name, extra = args[0], args[1:]
            doc = armature_doc(name, spec, where)
            put(f"{name}/{name}.ExportJson", doc, where)
            for at in extra:
                if not at.startswith("at=") or ".." in at or at[3:].startswith("/"):
                    raise ListError(f"{where}: '{at}' is not at=RELATIVE/PATH")
                put(at[3:], doc, where)
        elif kind == "model-default":
            default = spec
        elif kind == "model":
            if not args:
                raise ListError(f"{where}: model NAME ...")
            models.extend((name, spec.strip() or None, where) for name in args)
        elif kind == "particle":
            if len(args) != 2:
                raise ListError(f"{where}: particle PATH SECONDS")
            put(args[0], {"duration": float(args[1])}, where)
        else:
            raise ListError(f"{where}: unknown kind '{kind}'")
    for name, spec, where in models:
        if spec is None and default is None:
            raise ListError(f"{where}: model {name} has no spec and there is no model-default line")
        put(f"models/{name}.json", skeleton_doc(spec or default, where), where)
        put(f"models/{name}.atlas", {"model": name}, where)
    return files


def main(argv):
    check = "--check" in argv
    try:
        files = read_list()
    except ListError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    stale = []
    for rel, text in sorted(files.items()):
        path = OUT / rel
        if path.is_file() and path.read_text(encoding="utf-8") == text:
            continue
        stale.append(rel)
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if check:
        for rel in stale:
            print(f"out of date: res/effects/{rel}")
        return 1 if stale else 0
    print(f"{len(files)} description files, {len(stale)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
