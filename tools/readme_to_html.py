#!/usr/bin/python3
"""readme_to_html.py - writes the user's manual: README.md's sections for users as one HTML page.

Usage: readme_to_html.py README.md manual.html

The sections kept are those a user reads (the introduction, Install, Models, Command line and
its subsections, Python); Layout and Performance, which are about the build, are left out. The
Markdown read is the README's own: headings, paragraphs, lists, fenced code, tables, images,
links, inline code and bold.
"""
import html
import re
import sys

LEFT_OUT = {"Layout", "Performance"}


def inline(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"!\[([^\]]*)\]\(([^)]+)\)", r'<img src="\2" alt="\1">', text)
    text = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", r'<a href="\2">\1</a>', text)
    text = re.sub(r"`([^`]+)`", r"<code>\1</code>", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"<b>\1</b>", text)
    return text


def convert(lines):
    out, paragraph, items, skipping = [], [], [], False
    in_code, in_table = False, False

    def flush():
        nonlocal paragraph, items, in_table
        if paragraph:
            out.append("<p>" + inline(" ".join(paragraph)) + "</p>")
            paragraph = []
        if items:
            out.append("<ul>" + "".join("<li>" + inline(i) + "</li>" for i in items) + "</ul>")
            items = []
        if in_table:
            out.append("</table>")
            in_table = False

    for line in lines:
        if in_code:
            if line.startswith("```"):
                in_code = False
                if not skipping:
                    out.append("</pre>")
            elif not skipping:
                out.append(html.escape(line))
            continue
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            flush()
            depth, title = len(heading.group(1)), heading.group(2)
            if depth <= 2:
                skipping = title in LEFT_OUT
            if not skipping:
                out.append("<h%d>%s</h%d>" % (depth, inline(title), depth))
            continue
        if skipping:
            if line.startswith("```"):
                in_code = True
            continue
        if line.startswith("```"):
            flush()
            in_code = True
            out.append("<pre>")
        elif line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if all(re.fullmatch(r":?-+:?", c) for c in cells if c):
                continue
            if not in_table:
                flush()
                out.append('<table border="1" cellspacing="0" cellpadding="3">')
                in_table = True
            out.append("<tr>" + "".join("<td>" + inline(c) + "</td>" for c in cells) + "</tr>")
        elif line.startswith("- "):
            if paragraph or in_table:
                flush()
            items.append(line[2:])
        elif line.startswith("  ") and items:
            items[-1] += " " + line.strip()
        elif not line.strip():
            flush()
        else:
            if items:
                flush()
            paragraph.append(line.strip())
    flush()
    return out


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    body = convert(lines)
    page = ["<!DOCTYPE html>", '<html><head><meta charset="utf-8"><title>Norvane Manual</title>',
            "</head><body>"] + body + ["</body></html>", ""]
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(page))


if __name__ == "__main__":
    main()
