#!/usr/bin/env python3
"""Lists the include edges between the folders of src/ and the cycles among them.

A file's folder is its first two path components below src/ (core/link, gui/app, ...), or the first
one for files directly in a top-level folder (cli, sim). Includes are resolved from src/, as the
build does. Prints one line per edge, "FROM -> TO  COUNT", then every elementary cycle found as
"cycle: A -> B -> A". Exits 1 when there is a cycle, 0 otherwise.
"""

import re
import sys
from collections import Counter
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(relative: Path) -> str:
    parts = relative.parts
    return "/".join(parts[:2]) if len(parts) >= 3 else parts[0]


def collect_edges(src: Path) -> Counter:
    edges = Counter()
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        source = folder_of(path.relative_to(src))
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match or not (src / match.group(1)).is_file():
                continue
            target = folder_of(Path(match.group(1)))
            if target != source:
                edges[(source, target)] += 1
    return edges


def strongly_connected(nodes, graph):
    """Tarjan's algorithm; returns the components with more than one folder."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    for node in nodes:
        if node not in index:
            visit(node)
    return components


def cycles_in(component, graph):
    """Every elementary cycle inside one component, each reported once from its smallest folder."""
    members = set(component)
    found = []

    def walk(start, node, path):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                found.append(path + [start])
            elif nxt in members and nxt > start and nxt not in path:
                walk(start, nxt, path + [nxt])

    for start in component:
        walk(start, start, [start])
    return found


def main() -> int:
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    edges = collect_edges(src)
    graph = {}
    for (source, target), count in sorted(edges.items()):
        print(f"{source} -> {target}  {count}")
        graph.setdefault(source, set()).add(target)
    nodes = sorted({folder for edge in edges for folder in edge})
    cycles = [c for comp in strongly_connected(nodes, graph) for c in cycles_in(comp, graph)]
    for cycle in cycles:
        print("cycle: " + " -> ".join(cycle))
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.setrecursionlimit(10000)
    sys.exit(main())
