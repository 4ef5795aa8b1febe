#!/usr/bin/env python3
"""Proves that ANSI text and byte-wise text cannot be mixed: the sample in
text_types.cpp compiles as it stands, and each of its misuses does not.

    text_types.py COMPILER SOURCE_ROOT
"""
import re
import subprocess
import sys
from pathlib import Path

compiler, root = sys.argv[1], Path(sys.argv[2])
sample = root / "tests" / "layout" / "text_types.cpp"
misuses = sorted({int(n) for n in re.findall(r"QD_MISUSE == (\d+)", sample.read_text())})


def compiles(misuse):
    command = [compiler, "-std=c++20", "-fsyntax-only", f"-I{root / 'src'}",
               f"-DQD_MISUSE={misuse}", str(sample)]
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode == 0, result.stderr


ok, errors = compiles(0)
if not ok:
    sys.exit(f"the sample itself does not compile:\n{errors}")
accepted = [n for n in misuses if compiles(n)[0]]
if accepted:
    sys.exit(f"misuses the compiler accepted: {accepted}")
print(f"the sample compiles; all {len(misuses)} misuses are refused")
