#!/usr/bin/env python3
"""Every C++ block of the documents compiles as a reader would use it.

A block that follows a `<!-- file: PATH -->` mark quotes that file, which the
build compiles (and the document tests hold equal to it). Every other ```cpp
block is compiled here against the installed headers' folder: a block that
includes headers or defines `main` as a file of its own, any other as the
body of a function in a file that includes `kombi/kombi.h` with the names of
namespace kombi in reach, as a program's code reads them.

Usage: check-doc-snippets.py CXX GENERATED_INCLUDE_DIR DOC...
Lists each block that does not compile, with the compiler's words.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FENCE = re.compile(r'^```(\w*)\s*$')
FILE_MARK = re.compile(r'^<!-- file: .* -->$')


def blocks(path):
    """(first line, text) of each C++ block that quotes no file."""
    lines = open(path, encoding='utf-8').read().split('\n')
    found, i, previous = [], 0, ''
    while i < len(lines):
        start = FENCE.match(lines[i])
        if start is None:
            if lines[i].strip():
                previous = lines[i].strip()
            i += 1
            continue
        language, first, i = start.group(1), i + 1, i + 1
        while i < len(lines) and lines[i].strip() != '```':
            i += 1
        if language == 'cpp' and not FILE_MARK.match(previous):
            found.append((first + 1, '\n'.join(lines[first:i])))
        previous, i = '```', i + 1
    return found


def as_file(text):
    if re.search(r'^\s*#include|^\s*int main\(', text, re.M):
        return text + '\n'
    return ('#include "kombi/kombi.h"\n'
            'namespace {\n'
            'using namespace kombi;\n'
            '[[maybe_unused]] void snippet() {\n' + text + '\n}\n'
            '}  // namespace\n')


def main():
    compiler, generated, documents = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = checked = 0
    with tempfile.TemporaryDirectory() as work:
        for document in documents:
            for line, text in blocks(document):
                checked += 1
                source = os.path.join(work, 'snippet.cpp')
                with open(source, 'w', encoding='utf-8') as out:
                    out.write(as_file(text))
                result = subprocess.run(
                    [compiler, '-std=c++20', '-fsyntax-only', '-Wall', '-Wextra', '-Werror', '-Wno-unused-variable',
                     '-Wno-unused-but-set-variable',
                     '-I', os.path.join(ROOT, 'include'), '-I', generated, '-I', ROOT, source],
                    capture_output=True, text=True)
                if result.returncode != 0:
                    failures += 1
                    name = os.path.relpath(document, ROOT)
                    print(f'{name}:{line}: the block does not compile:\n{result.stderr}')
    print(f'{checked - failures} of {checked} code blocks of the documents compile')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
