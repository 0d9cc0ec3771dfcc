#!/usr/bin/env python3
"""Checks the links of README.md and docs/*.md under ROOT.

Every relative link must name a file or folder that exists inside ROOT, every
#anchor a heading of its page (with the ids GitHub gives headings), and every
page of docs/ must be linked from the README. Each broken link is printed as
FILE:LINE: LINK: what is wrong, and the exit code is then 1.
"""
import os
import re
import sys
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CODE_SPAN = re.compile(r"(`+)(?!`)(.+?)(?<!`)\1(?!`)", re.S)
# The target of an inline link or picture, after its text: ](target) or
# ](<target> "title"). Matching from the bracket finds the links nested in a
# link's text too.
INLINE = re.compile(r"\]\(\s*(<[^>\n]*>|[^\s()<>]+)(?:\s+(?:\"[^\"\n]*\"|'[^'\n]*'))?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]\n]+\]:\s*(<[^>\n]*>|\S+)", re.M)
HTML = re.compile(r"<(?:a|img)\s[^>]*?(?:href|src)\s*=\s*\"([^\"]*)\"", re.I)
ATX = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
SCHEME = re.compile(r"^(?:[A-Za-z][A-Za-z0-9+.-]*:|//)")
LINE_ANCHOR = re.compile(r"^L\d+(?:-L\d+)?$")


def blank_fences(text):
    """The text with its fenced code blocks' lines emptied, so that nothing in
    them reads as a link or a heading; the lines keep their numbers."""
    out = []
    fence = None
    for line in text.split("\n"):
        m = FENCE.match(line)
        if fence is None:
            if m:
                fence = m.group(1)
                line = ""
        else:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence) and \
                    line.strip() == m.group(1):
                fence = None
            line = ""
        out.append(line)
    return "\n".join(out)


def blank_code_spans(text):
    """The text with the insides of its code spans turned to spaces, newlines
    kept, so that `[a](b)` in code is no link and positions keep their lines."""
    return CODE_SPAN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def heading_text(raw):
    """A heading's text as GitHub renders it: code spans and link texts kept,
    pictures, tags and emphasis marks dropped."""
    text = re.sub(r"`+([^`]*)`+", r"\1", raw)
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"<[^>]+>", "", text)
    text = re.sub(r"(?<!\w)_+|_+(?!\w)", "", text)
    return text.strip()


def slug(text):
    """GitHub's id for a heading: lower case, each space a '-', everything but
    letters, marks, digits, '_' and '-' dropped."""
    kept = []
    for c in text.lower():
        if c == " ":
            kept.append("-")
        elif c == "-" or unicodedata.category(c)[0] in "LMN" or unicodedata.category(c) == "Pc":
            kept.append(c)
    return "".join(kept)


def anchors(text):
    """The ids of a page's headings, a repeated one numbered as GitHub numbers it."""
    ids = set()
    counts = {}
    lines = blank_fences(text).split("\n")
    for i, line in enumerate(lines):
        m = ATX.match(line)
        if m:
            raw = m.group(2) or ""
        elif i + 1 < len(lines) and line.strip() and SETEXT.match(lines[i + 1]) and \
                not line.lstrip().startswith(("-", "*", "+", ">", "|")):
            raw = line
        else:
            continue
        base = slug(heading_text(raw))
        n = counts.get(base, 0)
        counts[base] = n + 1
        ids.add(base if n == 0 else "%s-%d" % (base, n))
    return ids


def links(text):
    """Each link target of a page with its line number."""
    plain = blank_code_spans(blank_fences(text))
    found = []
    for pattern in (INLINE, REFERENCE, HTML):
        for m in pattern.finditer(plain):
            target = m.group(1)
            if target.startswith("<") and target.endswith(">"):
                target = target[1:-1]
            found.append((plain.count("\n", 0, m.start(1)) + 1, target))
    return sorted(found)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: doc-links.py ROOT")
    root = os.path.realpath(sys.argv[1])
    readme = os.path.join(root, "README.md")
    docs = os.path.join(root, "docs")
    pages = [readme] + sorted(
        os.path.join(docs, name) for name in (os.listdir(docs) if os.path.isdir(docs) else [])
        if name.endswith(".md"))
    texts = {}
    for page in pages:
        with open(page, encoding="utf-8") as f:
            texts[page] = f.read()

    anchor_cache = {}
    def anchors_of(path):
        if path not in anchor_cache:
            if path not in texts:
                with open(path, encoding="utf-8") as f:
                    texts[path] = f.read()
            anchor_cache[path] = anchors(texts[path])
        return anchor_cache[path]

    faults = []
    checked = 0
    linked_from_readme = set()
    for page in pages:
        name = os.path.relpath(page, root)
        for line, target in links(texts[page]):
            if SCHEME.match(target):
                continue
            checked += 1
            path_part, _, anchor = target.partition("#")
            path_part = unquote(path_part)
            if not path_part:
                path = page
            elif path_part.startswith("/"):
                path = os.path.normpath(os.path.join(root, path_part.lstrip("/")))
            else:
                path = os.path.normpath(os.path.join(os.path.dirname(page), path_part))
            fault = None
            if os.path.commonpath([root, os.path.realpath(path)]) != root:
                fault = "points outside the repository"
            elif not os.path.exists(path):
                fault = "no such file or folder: %s" % os.path.relpath(path, root)
            elif anchor:
                anchor = unquote(anchor)
                if path.endswith(".md") and os.path.isfile(path):
                    if anchor not in anchors_of(path):
                        fault = "no heading of %s has the id '%s'" % (os.path.relpath(path, root), anchor)
                elif not (os.path.isfile(path) and LINE_ANCHOR.match(anchor)):
                    fault = "an anchor '%s' into %s, which has no headings" % (anchor, os.path.relpath(path, root))
            if fault:
                faults.append("%s:%d: %s: %s" % (name, line, target, fault))
            elif page == readme:
                linked_from_readme.add(path)
    for page in pages[1:]:
        if page not in linked_from_readme:
            faults.append("%s: no link of README.md leads to this page" % os.path.relpath(page, root))

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("ok: %d relative links in %d pages lead to files, folders and headings that exist" % (checked, len(pages)))


if __name__ == "__main__":
    main()
