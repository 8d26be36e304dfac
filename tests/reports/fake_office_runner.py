#!/usr/bin/python3
"""The office runner's own job protocol over a fake engine, for the program's tests.

A "workbook" is a JSON file: {"sheets": [{"name": ..., "cells": {"R,C": value}}],
"macros": {"name": null (succeeds) or "error text" (fails)}}; saving writes the same form with the
format code beside it. As in the office, a macro runs only in a workbook opened with macros allowed. Options before --session:
  --no-office        the engine is not installed
  --hang=OP          the step OP never ends
  --die=OP           the runner dies at step OP without answering
  --office=PATH      starts a stand-in office (a sleeping child leading its own group in the
                     runner's session), announces its group and writes its process id to PATH
  --announce=N       announces N as the office's group
"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "reports",
                                "spreadsheet"))
import office_runner  # noqa: E402
from office_runner import StepError  # noqa: E402

OPTIONS = {"no_office": False, "hang": None, "die": None, "office": None, "announce": None}


class FakeBackend:
    def __init__(self, announce=None):
        self.announce = announce
        self.book = None
        self.path = None
        self.sheet_name = None
        self.started = False
        self.macros = False

    def _step(self, op):
        if OPTIONS["hang"] == op:
            time.sleep(3600)
        if OPTIONS["die"] == op:
            os._exit(3)
        if not self.started:
            if OPTIONS["no_office"]:
                raise StepError("no_office", "LibreOffice Calc is not installed (libreoffice-calc-nogui)")
            self.started = True
            if OPTIONS["office"]:
                office = subprocess.Popen(["sleep", "600"], process_group=0)
                with open(OPTIONS["office"], "w") as f:
                    f.write(str(office.pid))
                self.announce(office.pid)
            if OPTIONS["announce"] is not None:
                self.announce(OPTIONS["announce"])

    def _sheet(self):
        if self.book is None or self.sheet_name is None:
            raise StepError("bad_job", "no sheet is chosen")
        return next(s for s in self.book["sheets"] if s["name"] == self.sheet_name)

    def open(self, path, macros=False):
        if not os.path.isfile(path):
            raise StepError("missing", path)
        self._step("open")
        try:
            with open(path, encoding="utf-8") as f:
                book = json.load(f)
            assert isinstance(book["sheets"], list)
        except Exception:
            raise StepError("not_workbook", path)
        book.setdefault("macros", {})
        self.book, self.path, self.sheet_name, self.macros = book, path, None, macros

    def sheet(self, name):
        self._step("sheet")
        names = [s["name"] for s in self.book["sheets"]]
        if name not in names:
            folded = [n for n in names if n.casefold() == name.casefold()]
            if folded:
                raise StepError("sheet_case", folded[0])
            self.book["sheets"].append({"name": name, "cells": {}})
        self.sheet_name = name

    def macro(self, name):
        self._step("macro")
        if not self.macros:
            raise StepError("macro_refused", name)
        if name not in self.book["macros"]:
            raise StepError("macro_missing", name)
        if self.book["macros"][name] is not None:
            raise StepError("macro_failed", "%s: %s" % (name, self.book["macros"][name]))

    def clear(self, r1, c1, r2, c2):
        self._step("clear")
        cells = self._sheet()["cells"]
        for key in list(cells):
            r, c = map(int, key.split(","))
            if r1 <= r <= r2 and c1 <= c <= c2:
                del cells[key]

    def write(self, row, col, columns):
        self._step("write")
        cells = self._sheet()["cells"]
        for offset, column in enumerate(columns):
            for i, value in enumerate(column):
                key = "%d,%d" % (row + i, col + offset)
                if value is None:
                    cells.pop(key, None)
                else:
                    cells[key] = value

    def read(self, r1, c1, r2, c2):
        self._step("read")
        cells = self._sheet()["cells"]
        return [[cells.get("%d,%d" % (r, c), "") for c in range(c1, c2 + 1)] for r in range(r1, r2 + 1)]

    def save(self, path, fmt):
        self._step("save")
        if not os.path.isdir(os.path.dirname(os.path.abspath(path))) or not os.access(path, os.W_OK) and os.path.exists(path):
            raise StepError("save_failed", path)
        book = dict(self.book, format=fmt)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(book, f, ensure_ascii=False)

    def close(self):
        self._step("close")
        self.book = self.sheet_name = None

    def shutdown(self):
        self.book = None


if __name__ == "__main__":
    args = [sys.argv[0]]
    for a in sys.argv[1:]:
        if a == "--no-office":
            OPTIONS["no_office"] = True
        elif a.startswith("--hang="):
            OPTIONS["hang"] = a.split("=", 1)[1]
        elif a.startswith("--die="):
            OPTIONS["die"] = a.split("=", 1)[1]
        elif a.startswith("--office="):
            OPTIONS["office"] = a.split("=", 1)[1]
        elif a.startswith("--announce="):
            OPTIONS["announce"] = int(a.split("=", 1)[1])
        else:
            args.append(a)
    sys.exit(office_runner.main(args, make_backend=FakeBackend))
