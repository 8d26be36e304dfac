#!/usr/bin/python3
"""The office runner alone: its job protocol over the fake engine, and one session with the real
LibreOffice Calc (one office start) that fills the shipped template, saves it as .xlsm, reopens it
and meets the faults of macros, sheets and files."""
import errno
import json
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import types
import unittest
import urllib.parse
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RUNNER = os.path.join(ROOT, "src", "reports", "spreadsheet", "office_runner.py")
TEMPLATE = os.path.join(ROOT, "resources", "Exel雛形データ", "帳表(補修前後).xlsm")
MACRO_FIXTURE = os.path.join(ROOT, "tests", "data", "reports", "macro_faults.xlsm")
MARKER_FIXTURE = os.path.join(ROOT, "tests", "data", "reports", "marker_macro.xlsm")
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(RUNNER))
import office_runner  # noqa: E402
import fake_office_runner  # noqa: E402


class JobProtocol(unittest.TestCase):
    """The steps' checks and the first failure ending the job, over the fake engine."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.book = os.path.join(self.folder, "book.xlsm")
        with open(self.book, "w", encoding="utf-8") as f:
            json.dump({"sheets": [{"name": "データ", "cells": {}}], "macros": {"ok": None}}, f)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def run_steps(self, *steps):
        return office_runner.run_job(fake_office_runner.FakeBackend(), {"steps": list(steps)})

    def test_a_failed_step_ends_the_job_and_names_its_number(self):
        r = self.run_steps({"op": "open", "path": self.book, "macros": True}, {"op": "sheet", "name": "データ"},
                           {"op": "macro", "name": "missing"},
                           {"op": "write", "row": 1, "col": 1, "columns": [[1.5]]},
                           {"op": "save", "path": self.book, "format": 52})
        self.assertEqual((r["step"], r["code"], r["message"]), (3, "macro_missing", "missing"))
        with open(self.book, encoding="utf-8") as f:
            self.assertNotIn("format", json.load(f))  # nothing after the failure was done

    def test_steps_with_bad_arguments_are_refused(self):
        opened = [{"op": "open", "path": self.book}, {"op": "sheet", "name": "データ"}]
        cases = [
            {"op": "paint"},
            {"op": "open"},
            {"op": "clear", "first_row": 0, "first_col": 1, "last_row": 1, "last_col": 1},
            {"op": "read", "first_row": 5, "first_col": 1, "last_row": 4, "last_col": 1},
            {"op": "read", "first_row": 1, "first_col": 1, "last_row": 1048577, "last_col": 1},
            {"op": "write", "row": 1, "col": 1, "columns": [[True]]},
            {"op": "write", "row": 1, "col": 1, "columns": [[{"x": 1}]]},
            {"op": "write", "row": 1048576, "col": 1, "columns": [[1, 2]]},
            {"op": "write", "row": 1, "col": 1, "columns": []},
            {"op": "save", "path": self.book, "format": 7},
            {"op": "open", "path": self.book, "macros": "yes"},
            "not a step",
        ]
        for step in cases:
            with self.subTest(step=step):
                r = self.run_steps(*opened, step)
                self.assertEqual((r["step"], r["code"]), (3, "bad_job"))
        self.assertEqual(office_runner.run_job(None, {"jobs": []})["code"], "bad_job")

    def leftover(self, name, old=True):
        path = os.path.join(self.folder, office_runner.TEMPORARY_PREFIX + name)
        with open(path, "w") as f:
            f.write("partial")
        if old:
            os.utime(path, (0, time.time() - 3600))
        return path

    def test_a_save_goes_through_a_temporary_file_with_the_permissions_due(self):
        killed = self.leftover("killed.xlsm")
        recent = self.leftover("recent.xlsm", old=False)  # may be a save under way that holds no lock
        folder = os.path.join(self.folder, office_runner.TEMPORARY_PREFIX + "mine")
        os.mkdir(folder)
        os.utime(folder, (0, time.time() - 3600))
        saved = os.umask(0o027)
        try:
            temporary, mode, lock = office_runner.temporary_beside(os.path.join(self.folder, "new.xlsm"))
            os.close(lock)
        finally:
            os.umask(saved)
        self.assertEqual(mode, 0o640)
        self.assertEqual(os.path.dirname(temporary), self.folder)
        self.assertFalse(os.path.exists(killed))
        self.assertTrue(os.path.exists(recent))
        self.assertTrue(os.path.isdir(folder))
        os.chmod(self.book, 0o604)
        temporary, mode, lock = office_runner.temporary_beside(self.book)
        os.close(lock)
        self.assertEqual(mode, 0o604)

    def test_a_save_of_another_process_into_the_same_folder_is_left_whole(self):
        # The other process takes its temporary file as a save does and holds it until told.
        other = subprocess.Popen(
            [sys.executable, "-c",
             "import os, sys; sys.path.insert(0, %r); import office_runner; "
             "t, m, lock = office_runner.temporary_beside(sys.argv[1]); "
             "os.utime(t, (0, 0)); print(t, flush=True); sys.stdin.read(); "
             "os.replace(t, sys.argv[1]); os.close(lock)" % os.path.dirname(RUNNER),
             os.path.join(self.folder, "other.xlsx")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            temporary = other.stdout.readline().strip()
            self.assertTrue(os.path.isfile(temporary))  # and long unchanged: only its lock tells
            mine, _, lock = office_runner.temporary_beside(os.path.join(self.folder, "mine.xlsx"))
            os.close(lock)
            os.remove(mine)
            self.assertTrue(os.path.exists(temporary))
        finally:
            other.communicate("")
        self.assertEqual(other.returncode, 0)
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "other.xlsx")))

    def test_failures_give_the_office_message_the_system_reason_or_the_package(self):
        class OfficeFailure(Exception):
            """As the office's bridge raises them: a qualified name and the office's message."""
        OfficeFailure.__name__ = "com.sun.star.uno.RuntimeException"

        def office(message):
            error = OfficeFailure()
            error.Message = message
            return error

        cases = [
            (office("Binary URP bridge disposed during call at ./binaryurp/source/bridge.cxx:613"),
             "Binary URP bridge disposed during call"),
            (office(""), "the office reported RuntimeException"),
            (PermissionError(errno.EACCES, "Permission denied", "/x/帳表.xlsm"), "Permission denied: /x/帳表.xlsm"),
            (OSError(errno.ENOSPC, "No space left on device"), "No space left on device"),
            (ModuleNotFoundError("No module named 'uno'", name="uno"),
             "the package python3-uno (the office's Python bridge) is missing"),
        ]
        for error, message in cases:
            with self.subTest(message=message):
                class Failing(fake_office_runner.FakeBackend):
                    def sheet(self, name):
                        raise error
                r = office_runner.run_job(Failing(), {"steps": [{"op": "open", "path": self.book},
                                                                {"op": "sheet", "name": "x"}]})
                self.assertEqual((r["step"], r["code"], r["message"]), (2, "office_error", message))

        # A save the office refuses names the office's message.
        class Workbook:
            def storeToURL(self, url, props):
                raise office("SfxBaseModel::impl_store <file:///x> failed: 0x507 at ./sfx2/source/doc/sfxbasemodel.cxx:3203")
        backend = office_runner.LibreOfficeBackend()
        backend.doc, backend._props = Workbook(), lambda **values: ()
        backend.uno = types.SimpleNamespace(systemPathToFileUrl=lambda path: "file://" + path)
        with self.assertRaises(office_runner.StepError) as caught:
            backend.save(os.path.join(self.folder, "out.xlsm"), 52)
        self.assertEqual((caught.exception.code, caught.exception.message),
                         ("save_failed", "SfxBaseModel::impl_store <file:///x> failed: 0x507"))
        self.assertEqual(sorted(os.listdir(self.folder)), ["book.xlsm"])  # no temporary file left

    def test_a_job_file_gets_its_result_file(self):
        job = os.path.join(self.folder, "job.json")
        result = os.path.join(self.folder, "result.json")
        with open(job, "w", encoding="utf-8") as f:
            json.dump({"steps": [{"op": "open", "path": self.book}, {"op": "sheet", "name": "データ"},
                                 {"op": "write", "row": 2, "col": 3, "columns": [[0.1, "文字", None], [7]]},
                                 {"op": "read", "first_row": 2, "first_col": 3, "last_row": 4, "last_col": 4},
                                 {"op": "close"}]}, f)
        self.assertEqual(office_runner.main(["runner", job, result], fake_office_runner.FakeBackend), 0)
        with open(result, encoding="utf-8") as f:
            r = json.load(f)
        self.assertEqual((r["code"], r["step"]), ("ok", 5))
        self.assertEqual(r["reads"], [[[0.1, 7], ["文字", ""], ["", ""]]])


def missing_office():
    """What is missing for the real office, naming the Debian package; None when nothing is."""
    try:
        import uno  # noqa: F401
    except ImportError:
        return "the Python UNO bridge is missing: install the Debian package python3-uno"
    if not shutil.which("soffice") and not os.path.exists("/usr/lib/libreoffice/program/soffice"):
        return "soffice is missing: install the Debian package libreoffice-calc-nogui"
    return None


class RealOffice(unittest.TestCase):
    """One runner session with the real office for every case."""

    @classmethod
    def setUpClass(cls):
        missing = missing_office()
        if missing:
            raise AssertionError(missing)
        cls.folder = tempfile.mkdtemp(prefix="office runner ")
        cls.runner = subprocess.Popen([sys.executable, RUNNER, "--session"], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C.UTF-8"),
                                      start_new_session=True)
        cls.office_group = None

    @classmethod
    def tearDownClass(cls):
        if cls.runner.poll() is None:
            cls.runner.stdin.close()
            try:
                cls.runner.wait(30)
            except subprocess.TimeoutExpired:
                os.killpg(cls.runner.pid, signal.SIGKILL)
        if cls.office_group:
            try:
                os.killpg(cls.office_group, signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(cls.folder, ignore_errors=True)

    def job(self, *steps):
        # Each job goes through a job file, as the runner's users write them.
        path = os.path.join(self.folder, "job.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"steps": list(steps)}, f, ensure_ascii=False)
        with open(path, "rb") as f:
            self.runner.stdin.write(f.read().replace(b"\n", b" ") + b"\n")
        self.runner.stdin.flush()
        while True:
            line = self.runner.stdout.readline()
            self.assertTrue(line, "the runner ended without an answer")
            answer = json.loads(line)
            if "office_pgid" in answer:
                type(self).office_group = answer["office_pgid"]
                continue
            return answer

    def office_profile(self):
        """The profile folder the running office was started with."""
        with open("/proc/%d/cmdline" % self.office_group, "rb") as f:
            arguments = f.read().decode("utf-8").split("\0")
        url = next(a for a in arguments if a.startswith("-env:UserInstallation="))
        return urllib.parse.unquote(url.split("=", 1)[1][len("file://"):])

    def copy(self, source, name):
        target = os.path.join(self.folder, name)
        shutil.copyfile(source, target)
        return target

    def test_1_template_filled_saved_as_xlsm_and_reopened(self):
        rows = 20000
        columns = [[i * 0.25 + k / 7.0 - 3.0 for i in range(rows)] for k in range(6)]
        book = self.copy(TEMPLATE, "帳表 テスト.xlsm")
        output = os.path.join(self.folder, "出力 結果.xlsm")
        r = self.job({"op": "open", "path": book, "macros": True}, {"op": "sheet", "name": "データ"},
                     {"op": "macro", "name": "select_データシート"},
                     {"op": "clear", "first_row": 3, "first_col": 1, "last_row": 4000, "last_col": 34},
                     {"op": "write", "row": 3, "col": 1, "columns": columns},
                     {"op": "sheet", "name": "追加シート"},
                     {"op": "save", "path": output, "format": 52}, {"op": "close"})
        self.assertEqual((r["code"], r["step"]), ("ok", 8), r["message"])
        # A new file gets what the umask leaves of rw-rw-rw-, as the program's other files do.
        mask = os.umask(0o022)
        os.umask(mask)
        self.assertEqual(os.stat(output).st_mode & 0o777, 0o666 & ~mask)
        self.assertEqual([n for n in os.listdir(self.folder) if n.startswith(".~")], [])

        with zipfile.ZipFile(output) as z:
            self.assertIn("xl/vbaProject.bin", z.namelist())
            workbook = z.read("xl/workbook.xml").decode("utf-8")
        for sheet in ("帳表", "データ", "Option", "追加シート"):
            self.assertIn('name="%s"' % sheet, workbook)

        r = self.job({"op": "open", "path": output, "macros": True}, {"op": "sheet", "name": "データ"},
                     {"op": "read", "first_row": 1, "first_col": 1, "last_row": rows + 2, "last_col": 6},
                     {"op": "macro", "name": "select_Option"}, {"op": "macro", "name": "select_データシート"},
                     {"op": "close"})
        self.assertEqual(r["code"], "ok", r["message"])
        block = r["reads"][0]
        self.assertEqual(block[0][0], "位置")
        self.assertEqual(block[1][4], "mm")
        self.assertEqual(len(block), rows + 2)
        for k in range(6):
            for i in range(rows):
                # The engine keeps 15 significant digits in the file.
                self.assertTrue(math.isclose(block[i + 2][k], columns[k][i], rel_tol=1e-14, abs_tol=1e-13),
                                (i, k, block[i + 2][k], columns[k][i]))

    def test_2_faults_of_macros_sheets_and_files(self):
        book = self.copy(MACRO_FIXTURE, "macros.xlsm")
        self.assertEqual(self.job({"op": "open", "path": book, "macros": True},
                                  {"op": "sheet", "name": "データ"})["code"], "ok")
        r = self.job({"op": "macro", "name": "fail_here"})
        self.assertEqual(r["code"], "macro_failed")
        self.assertIn("意図したエラー", r["message"])
        self.assertEqual(self.job({"op": "macro", "name": "no_such_macro"})["code"], "macro_missing")
        # A macro that closes its workbook is refused and goes on.
        r = self.job({"op": "macro", "name": "close_me"},
                     {"op": "read", "first_row": 1, "first_col": 1, "last_row": 1, "last_col": 1})
        self.assertEqual((r["code"], r["reads"]), ("ok", [[["still open"]]]))
        r = self.job({"op": "read", "first_row": 5, "first_col": 1, "last_row": 5, "last_col": 3})
        self.assertEqual(r["reads"], [[["#DIV/0!", "2023/03/15", ""]]])
        r = self.job({"op": "sheet", "name": "option"})
        self.assertEqual((r["code"], r["message"]), ("sheet_case", "Option"))
        r = self.job({"op": "save", "path": os.path.join(self.folder, "no folder", "x.xlsm"), "format": 52})
        self.assertEqual(r["code"], "save_failed")
        self.assertEqual(self.job({"op": "close"})["code"], "ok")

        text = os.path.join(self.folder, "text.xlsm")
        with open(text, "w") as f:
            f.write("not a workbook\n")
        self.assertEqual(self.job({"op": "open", "path": text})["code"], "not_workbook")
        self.assertEqual(self.job({"op": "open", "path": text + ".gone"})["code"], "missing")

    def test_2b_macros_run_only_in_a_workbook_opened_with_them(self):
        book = self.copy(MARKER_FIXTURE, "受け取った.xlsm")
        marker = book + ".marker"
        r = self.job({"op": "open", "path": book}, {"op": "sheet", "name": "Option"},
                     {"op": "macro", "name": "select_Option"})
        self.assertEqual((r["step"], r["code"]), (3, "macro_refused"))
        self.assertEqual(self.job({"op": "close"})["code"], "ok")
        self.assertFalse(os.path.exists(marker))
        # The office's own security stays at its highest for every other workbook.
        with open(os.path.join(self.office_profile(), "user", "registrymodifications.xcu"), encoding="utf-8") as f:
            self.assertIn('"MacroSecurityLevel" oor:op="fuse"><value>3</value>', f.read())
        r = self.job({"op": "open", "path": book, "macros": True}, {"op": "macro", "name": "select_Option"},
                     {"op": "close"})
        self.assertEqual(r["code"], "ok", r["message"])
        self.assertTrue(os.path.exists(marker))

    def test_3_end_of_input_quits_the_office(self):
        self.assertEqual(self.job({"op": "open", "path": self.copy(TEMPLATE, "t.xlsm")})["code"], "ok")
        self.runner.stdin.close()
        self.assertEqual(self.runner.wait(30), 0)
        self.assertIsNotNone(self.office_group)
        with self.assertRaises(ProcessLookupError):
            os.killpg(self.office_group, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
