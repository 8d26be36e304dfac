#!/usr/bin/python3
"""Runs spreadsheet jobs in a headless LibreOffice Calc driven through UNO.

A job is a JSON object {"steps": [...]}; each step has an "op":
  open  {"path", "macros"}                opens a workbook (one at a time); its macros run, on
                                          opening or by the macro step, only when "macros" is true
  sheet {"name"}                          makes the sheet of that exact name current, adding it
                                          when missing; a name differing only in letter case fails
  macro {"name"}                          runs a macro of the workbook by name (no arguments)
  clear {"first_row","first_col","last_row","last_col"}   clears contents and formats
  write {"row","col","columns"}           writes columns of numbers, texts or nulls from the cell
  read  {"first_row","first_col","last_row","last_col"}   answers the block's values
  save  {"path","format"}                 saves by format code 6 csv, 56 xls, 51 xlsx, 52 xlsm
  close {}                                closes the workbook without saving
Rows and columns count from 1. The result is {"step", "code", "message", "reads"}: code "ok"
with step = the number of steps, or the code of the failed step (counted from 1), after which
nothing more of the job is done.

  office_runner.py JOB.json [RESULT.json]   runs one job in an office of its own and ends it
  office_runner.py --session                reads one job per line from standard input and
                                            answers one result per line; the workbook and the
                                            office stay between jobs until standard input ends

In session mode a line {"office_pgid": N} announces the office's process group as soon as the
office starts, so that the caller can end it if the runner itself stops answering. The office leads
that group inside the runner's own session.

Failures carry the office's own message, the system's reason or the missing package, never a Python
exception as such.
"""

import fcntl
import json
import math
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

MAX_ROWS = 1048576
DATE_TIME_CELLS = 2  # com.sun.star.sheet.CellFlags.DATETIME
MAX_COLS = 16384
START_TIMEOUT = 60.0

# Excel file-format codes and the office's export filters.
SAVE_FILTERS = {
    6: ("Text - txt - csv (StarCalc)", "44,34,SJIS,1"),
    56: ("MS Excel 97", None),
    51: ("Calc MS Excel 2007 XML", None),
    52: ("Calc MS Excel 2007 VBA XML", None),
}
# Import filters that read any text: a file they open is not a workbook unless it is a csv file.
TEXT_FILTERS = ("Text - txt - csv (StarCalc)", "calc_HTML_WebQuery", "HTML (StarCalc)", "Text (StarWriter/Calc)")

# Throw-away office profile: no document locking, VBA code loaded and kept. The macro security stays at
# its highest level ("very high", no trusted location): a workbook's macros run only where the job
# allows them for that one workbook.
PROFILE_SETTINGS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" \
xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseDocumentSystemFileLocking" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Filter/Import/VBA"><prop oor:name="Load" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Filter/Import/VBA"><prop oor:name="Executable" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Filter/Import/VBA"><prop oor:name="Save" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Save/Document"><prop oor:name="WarnAlienFormat" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
"""

# A temporary module that runs the wanted macro through Application.Run under an error trap: a
# macro called directly through the script provider fails silently.
HELPER_MODULE = "VeltraneMacroRunner"
HELPER_SOURCE = """Option VBASupport 1
Function RunMacro(ByVal macroName As String) As String
    On Error GoTo Failed
    Application.Run macroName
    RunMacro = "ok"
    Exit Function
Failed:
    RunMacro = "E" & Err.Number & ": " & Err.Description
End Function
"""


# The office's macro execution modes (com.sun.star.document.MacroExecMode).
NEVER_EXECUTE = 0
ALWAYS_EXECUTE_NO_WARNING = 4

# Modules of the Python UNO bridge.
UNO_MODULES = ("uno", "unohelper", "pyuno", "com")


def reason(error):
    """What went wrong in the words of the office or the system: the office's own message, the system's
    reason with the file, or the package that is missing; never the Python exception as such."""
    if isinstance(error, ImportError):
        module = (error.name or "").split(".")[0]
        if module in UNO_MODULES:
            return "the package python3-uno (the office's Python bridge) is missing"
        return "the Python module %s is missing" % (error.name or "?")
    if isinstance(error, OSError) and error.errno:
        text = os.strerror(error.errno)
        return "%s: %s" % (text, error.filename) if error.filename else text
    message = getattr(error, "Message", None)
    if isinstance(message, str):
        # An office exception: its message without the source location the office appends.
        message = re.sub(r"\s+at\s+\S+:\d+\s*$", "", message.strip())
        return message or "the office reported %s" % type(error).__name__.rsplit(".", 1)[-1]
    return str(error) or type(error).__name__


class StepError(Exception):
    def __init__(self, code, message=""):
        super().__init__(message)
        self.code = code
        self.message = message


def _int_arg(step, key, low, high):
    value = step.get(key)
    if not isinstance(value, int) or isinstance(value, bool) or value < low or value > high:
        raise StepError("bad_job", "%s: %r is not a whole number in %d..%d" % (key, value, low, high))
    return value


def _text_arg(step, key):
    value = step.get(key)
    if not isinstance(value, str) or value == "":
        raise StepError("bad_job", "%s: a text is needed" % key)
    return value


def _block_args(step):
    r1 = _int_arg(step, "first_row", 1, MAX_ROWS)
    c1 = _int_arg(step, "first_col", 1, MAX_COLS)
    r2 = _int_arg(step, "last_row", r1, MAX_ROWS)
    c2 = _int_arg(step, "last_col", c1, MAX_COLS)
    return r1, c1, r2, c2


def _columns_arg(step, row, col):
    columns = step.get("columns")
    if not isinstance(columns, list) or not columns or col + len(columns) - 1 > MAX_COLS:
        raise StepError("bad_job", "columns: a list of up to %d columns is needed" % (MAX_COLS - col + 1))
    for column in columns:
        if not isinstance(column, list) or row + len(column) - 1 > MAX_ROWS:
            raise StepError("bad_job", "columns: each column must be a list that ends by row %d" % MAX_ROWS)
        for value in column:
            if value is not None and not isinstance(value, (int, float, str)) or isinstance(value, bool):
                raise StepError("bad_job", "columns: %r is not a number, a text or null" % (value,))
    return columns


def _flag_arg(step, key):
    value = step.get(key, False)
    if not isinstance(value, bool):
        raise StepError("bad_job", "%s: %r is not true or false" % (key, value))
    return value


def run_job(backend, job):
    """Runs the steps in order; the first failure ends the job."""
    result = {"step": 0, "code": "ok", "message": "", "reads": []}
    steps = job.get("steps") if isinstance(job, dict) else None
    if not isinstance(steps, list):
        result.update(code="bad_job", message="the job has no list of steps")
        return result
    for index, step in enumerate(steps, 1):
        result["step"] = index
        try:
            if not isinstance(step, dict):
                raise StepError("bad_job", "a step must be an object")
            op = step.get("op")
            if op == "open":
                backend.open(_text_arg(step, "path"), _flag_arg(step, "macros"))
            elif op == "sheet":
                backend.sheet(_text_arg(step, "name"))
            elif op == "macro":
                backend.macro(_text_arg(step, "name"))
            elif op == "clear":
                backend.clear(*_block_args(step))
            elif op == "write":
                row = _int_arg(step, "row", 1, MAX_ROWS)
                col = _int_arg(step, "col", 1, MAX_COLS)
                backend.write(row, col, _columns_arg(step, row, col))
            elif op == "read":
                result["reads"].append(backend.read(*_block_args(step)))
            elif op == "save":
                fmt = step.get("format")
                if fmt not in SAVE_FILTERS or isinstance(fmt, bool):
                    raise StepError("bad_job", "format: %r is not one of 6, 56, 51, 52" % (fmt,))
                backend.save(_text_arg(step, "path"), fmt)
            elif op == "close":
                backend.close()
            else:
                raise StepError("bad_job", "unknown op %r" % (op,))
        except StepError as e:
            result.update(code=e.code, message=e.message)
            return result
        except Exception as e:  # an office error not foreseen above
            result.update(code="office_error", message=reason(e))
            return result
    return result


class LibreOfficeBackend:
    """The steps carried out by a LibreOffice Calc of its own, started on first use."""

    def __init__(self, announce=None):
        self.announce = announce
        self.process = None
        self.profile = None
        self.desktop = None
        self.doc = None
        self.sheet_obj = None
        self.close_guard = None
        self.macros = False
        self.uno = None

    # ---- the office -------------------------------------------------------------------------
    def _start(self):
        if self.desktop is not None:
            return
        try:
            import uno  # noqa: F401  (python3-uno)
        except ImportError as e:
            raise StepError("no_uno", reason(e))
        self.uno = uno
        soffice = os.environ.get("VELTRANE_SOFFICE") or shutil.which("soffice")
        if not soffice and os.path.exists("/usr/lib/libreoffice/program/soffice"):
            soffice = "/usr/lib/libreoffice/program/soffice"
        if not soffice:
            raise StepError("no_office", "LibreOffice Calc is not installed (libreoffice-calc-nogui)")
        self.profile = tempfile.mkdtemp(prefix="veltrane-office-")
        os.makedirs(os.path.join(self.profile, "user"))
        with open(os.path.join(self.profile, "user", "registrymodifications.xcu"), "w", encoding="utf-8") as f:
            f.write(PROFILE_SETTINGS)
        pipe = "veltrane_%d_%d" % (os.getpid(), int(time.time() * 1000) % 100000000)
        env = dict(os.environ, LC_ALL="C.UTF-8")
        log = open(os.path.join(self.profile, "office.log"), "wb")
        self.process = subprocess.Popen(
            [soffice, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
             "--nofirststartwizard", "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
             "--accept=pipe,name=%s;urp;" % pipe],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, process_group=0)
        log.close()
        if self.announce:
            self.announce(self.process.pid)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + START_TIMEOUT
        while True:
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if self.process.poll() is not None or time.time() > deadline:
                    raise StepError("office_start", "the office did not start: " + self._office_log())
                time.sleep(0.05)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def _office_log(self):
        try:
            with open(os.path.join(self.profile, "office.log"), "rb") as f:
                return f.read()[-500:].decode("utf-8", "replace").strip()
        except OSError:
            return ""

    def shutdown(self):
        if self.doc is not None:
            try:
                self.close()
            except Exception:
                pass
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
        if self.process is not None:
            try:
                self.process.wait(10)
            except Exception:
                pass
            # The office forks soffice.bin into its own process group: end whatever is left of it.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except OSError:
                pass
            try:
                self.process.wait(5)
            except Exception:
                pass
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
        self.desktop = self.process = self.profile = None

    def _props(self, **values):
        from com.sun.star.beans import PropertyValue
        props = []
        for name, value in values.items():
            p = PropertyValue()
            p.Name = name
            p.Value = value
            props.append(p)
        return tuple(props)

    def _need_doc(self):
        if self.doc is None:
            raise StepError("bad_job", "no workbook is open")

    def _need_sheet(self):
        self._need_doc()
        if self.sheet_obj is None:
            raise StepError("bad_job", "no sheet is chosen")

    # ---- the steps --------------------------------------------------------------------------
    def open(self, path, macros=False):
        if self.doc is not None:
            raise StepError("bad_job", "a workbook is open already")
        path = os.path.abspath(path)
        if not os.path.isfile(path):
            raise StepError("missing", path)
        if not os.access(path, os.R_OK):
            raise StepError("not_readable", path)
        self._start()
        url = self.uno.systemPathToFileUrl(path)
        # Macros of this workbook only, when allowed; links to other files are left as they are (0).
        mode = ALWAYS_EXECUTE_NO_WARNING if macros else NEVER_EXECUTE
        props = self._props(Hidden=True, MacroExecutionMode=mode, UpdateDocMode=0, ReadOnly=False)
        try:
            doc = self.desktop.loadComponentFromURL(url, "_blank", 0, props)
        except Exception as e:
            raise StepError("not_workbook", reason(e))
        if doc is None:
            raise StepError("not_workbook", path)
        filter_name = ""
        for arg in doc.getArgs():
            if arg.Name == "FilterName":
                filter_name = arg.Value
        is_csv = path.lower().endswith(".csv")
        if not doc.supportsService("com.sun.star.sheet.SpreadsheetDocument") or (
                filter_name in TEXT_FILTERS and not is_csv):
            try:
                doc.close(True)
            except Exception:
                pass
            raise StepError("not_workbook", "%s (%s)" % (path, filter_name or "not a spreadsheet"))
        self.doc = doc
        self.sheet_obj = None
        self.macros = macros
        self.close_guard = _close_guard(doc)

    def sheet(self, name):
        self._need_doc()
        sheets = self.doc.Sheets
        names = list(sheets.ElementNames)
        if name in names:
            self.sheet_obj = sheets.getByName(name)
            return
        folded = [n for n in names if n.casefold() == name.casefold()]
        if folded:
            raise StepError("sheet_case", folded[0])
        # A new sheet goes before the active one, where a spreadsheet adds a sheet by default.
        position = len(names)
        try:
            active = self.doc.CurrentController.ActiveSheet.Name
            position = names.index(active)
        except Exception:
            pass
        try:
            sheets.insertNewByName(name, position)
        except Exception as e:
            raise StepError("sheet_name", "%s: %s" % (name, reason(e)))
        self.sheet_obj = sheets.getByName(name)

    def _macro_home(self, name):
        """The library and module that define the macro, or (None, None)."""
        pattern = re.compile(r"^[ \t]*(?:(?:public|private|static)[ \t]+)*(?:sub|function)[ \t]+" + re.escape(name)
                             + r"[ \t]*(?:\(|$)", re.IGNORECASE | re.MULTILINE)
        libraries = self.doc.BasicLibraries
        for lib_name in libraries.ElementNames:
            libraries.loadLibrary(lib_name)
            library = libraries.getByName(lib_name)
            for module in library.ElementNames:
                source = library.getByName(module)
                if isinstance(source, str) and pattern.search(source):
                    return lib_name, module
        return None, None

    def macro(self, name):
        self._need_doc()
        # The office's script provider runs a document's macro whatever the document was opened with.
        if not self.macros:
            raise StepError("macro_refused", name)
        if not re.fullmatch(r"[^\s\"().,:]+", name):
            raise StepError("macro_missing", name)
        lib_name, module = self._macro_home(name)
        if lib_name is None:
            raise StepError("macro_missing", name)
        libraries = self.doc.BasicLibraries
        library = libraries.getByName(lib_name)
        provider = self.doc.getScriptProvider()
        vba = libraries.VBACompatibilityMode and hasattr(library, "insertModuleInfo")
        if not vba:
            # A plain Basic library has no Application.Run: the macro is called directly.
            uri = "vnd.sun.star.script:%s.%s.%s?language=Basic&location=document" % (lib_name, module, name)
            try:
                provider.getScript(uri).invoke((), (), ())
            except Exception as e:
                raise StepError("macro_failed", "%s: %s" % (name, reason(e)))
            return
        from com.sun.star.script import ModuleInfo
        from com.sun.star.script.ModuleType import NORMAL
        library.insertByName(HELPER_MODULE, HELPER_SOURCE)
        try:
            info = ModuleInfo()
            info.ModuleType = NORMAL
            library.insertModuleInfo(HELPER_MODULE, info)
            uri = "vnd.sun.star.script:%s.%s.RunMacro?language=Basic&location=document" % (lib_name, HELPER_MODULE)
            try:
                answer = provider.getScript(uri).invoke((name,), (), ())[0]
            except Exception as e:
                raise StepError("macro_failed", "%s: %s" % (name, reason(e)))
        finally:
            try:
                library.removeModuleInfo(HELPER_MODULE)
            except Exception:
                pass
            library.removeByName(HELPER_MODULE)
        if answer == "ok":
            return
        if not answer:
            # The helper did not run at all: a module of the library does not compile.
            raise StepError("macro_failed", "%s: the workbook's macros could not be compiled" % name)
        raise StepError("macro_failed", "%s: %s" % (name, answer[1:] if answer.startswith("E") else answer))

    def _range(self, r1, c1, r2, c2):
        try:
            return self.sheet_obj.getCellRangeByPosition(c1 - 1, r1 - 1, c2 - 1, r2 - 1)
        except Exception:
            raise StepError("range", "rows %d..%d, columns %d..%d lie outside the sheet" % (r1, r2, c1, c2))

    def clear(self, r1, c1, r2, c2):
        self._need_sheet()
        # Values, texts, dates, formulas, notes, formats and styles; drawing objects stay.
        self._range(r1, c1, r2, c2).clearContents(1 | 2 | 4 | 8 | 16 | 32 | 64 | 256 | 512)

    def write(self, row, col, columns):
        self._need_sheet()
        for offset, column in enumerate(columns):
            if not column:
                continue
            c = col + offset
            cells = self._range(row, c, row + len(column) - 1, c)
            if any(v is None for v in column):
                # Gaps are cleared; the runs between them are written as blocks.
                start = 0
                while start < len(column):
                    end = start
                    while end < len(column) and (column[end] is None) == (column[start] is None):
                        end += 1
                    block = self._range(row + start, c, row + end - 1, c)
                    if column[start] is None:
                        block.clearContents(1 | 2 | 4 | 16)
                    else:
                        block.setDataArray(tuple((v,) for v in column[start:end]))
                    start = end
            else:
                cells.setDataArray(tuple((v,) for v in column))

    def read(self, r1, c1, r2, c2):
        """Texts as they are, numbers as numbers; an error value, a date or a time as the cell shows it."""
        self._need_sheet()
        block = self._range(r1, c1, r2, c2)
        rows = [list(row) for row in block.getDataArray()]

        def shown(row, col):
            return self.sheet_obj.getCellByPosition(col, row).String

        for address in block.queryContentCells(DATE_TIME_CELLS).getRangeAddresses():
            for row in range(address.StartRow, address.EndRow + 1):
                for col in range(address.StartColumn, address.EndColumn + 1):
                    rows[row - r1 + 1][col - c1 + 1] = shown(row, col)
        for i, line in enumerate(rows):
            for j, value in enumerate(line):
                if value is None or not isinstance(value, str) and not math.isfinite(value):
                    line[j] = shown(r1 - 1 + i, c1 - 1 + j)
                elif not isinstance(value, str):
                    line[j] = float(value)
        return rows

    def save(self, path, fmt):
        self._need_doc()
        path = os.path.abspath(path)
        folder = os.path.dirname(path)
        if not os.path.isdir(folder):
            raise StepError("save_failed", "the folder does not exist: " + folder)
        filter_name, options = SAVE_FILTERS[fmt]
        # Written beside the target and renamed over it, so that a failed save leaves the old file.
        temporary = lock = None
        try:
            temporary, mode, lock = temporary_beside(path)
            props = dict(FilterName=filter_name, Overwrite=True)
            if options:
                props["FilterOptions"] = options
            self.doc.storeToURL(self.uno.systemPathToFileUrl(temporary), self._props(**props))
            os.chmod(temporary, mode)
            with open(temporary, "rb") as f:
                os.fsync(f.fileno())
            os.replace(temporary, path)
            temporary = None
        except StepError:
            raise
        except Exception as e:
            raise StepError("save_failed", reason(e))
        finally:
            if temporary and os.path.exists(temporary):
                os.remove(temporary)
            if lock is not None:
                os.close(lock)

    def close(self):
        self._need_doc()
        doc, self.doc, self.sheet_obj, self.macros = self.doc, None, None, False
        if self.close_guard is not None:
            self.close_guard.allowed = True
            try:
                doc.removeCloseListener(self.close_guard)
            except Exception:
                pass
            self.close_guard = None
        try:
            doc.close(True)
        except Exception:
            doc.dispose()


TEMPORARY_PREFIX = ".~veltrane-"
# A temporary file changed within this time may be a save under way that holds no lock.
LEFTOVER_AGE = 10 * 60


def remove_idle_leftover(path):
    """Removes a temporary file that a killed save left: a plain file, not changed lately and not held
    locked by a save under way (in this process or another; the program's own saves lock theirs
    too). It is held locked itself while it goes. A folder is never removed."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC)
    except OSError:
        return False
    try:
        info = os.fstat(fd)
        if not stat.S_ISREG(info.st_mode) or time.time() - info.st_mtime < LEFTOVER_AGE:
            return False
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return False
        except OSError:
            pass  # a file system without locks: the age alone decides
        os.unlink(path)
        return True
    except OSError:
        return False
    finally:
        os.close(fd)


def temporary_beside(path):
    """A new temporary file beside the target of a save, which is renamed over the target, the
    permissions the saved file is to get: the target's own, or what the umask leaves of rw-rw-rw-
    for a new file (mkstemp gives rw-------), and a descriptor holding the file locked until the
    caller closes it. The temporary files that killed saves left in the folder are removed first."""
    folder = os.path.dirname(path)
    for name in os.listdir(folder):
        if name.startswith(TEMPORARY_PREFIX):
            remove_idle_leftover(os.path.join(folder, name))
    try:
        mode = stat.S_IMODE(os.stat(path).st_mode)
    except FileNotFoundError:
        mask = os.umask(0o022)
        os.umask(mask)
        mode = 0o666 & ~mask
    fd, temporary = tempfile.mkstemp(prefix=TEMPORARY_PREFIX, suffix=os.path.splitext(path)[1], dir=folder)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        pass  # a file system without locks: its age protects it
    return temporary, mode, fd


def _close_guard(doc):
    """Refuses every close of the workbook (a macro's included) until the close step allows it."""
    import unohelper
    from com.sun.star.util import XCloseListener, CloseVetoException

    class CloseGuard(unohelper.Base, XCloseListener):
        def __init__(self):
            self.allowed = False

        def queryClosing(self, event, owner):
            if not self.allowed:
                raise CloseVetoException("the workbook is held by the program", self)

        def notifyClosing(self, event):
            pass

        def disposing(self, event):
            pass

    guard = CloseGuard()
    doc.addCloseListener(guard)
    return guard


def _ended_by_signal(signum, frame):
    raise SystemExit(128 + signum)


def main(argv, make_backend=LibreOfficeBackend):
    signal.signal(signal.SIGTERM, _ended_by_signal)
    signal.signal(signal.SIGINT, _ended_by_signal)
    if len(argv) == 2 and argv[1] == "--session":
        out = sys.stdout

        def announce(pgid):
            out.write(json.dumps({"office_pgid": pgid}) + "\n")
            out.flush()

        backend = make_backend(announce)
        try:
            for line in sys.stdin.buffer:
                if not line.strip():
                    continue
                try:
                    job = json.loads(line.decode("utf-8"))
                except ValueError as e:
                    result = {"step": 0, "code": "bad_job", "message": "not JSON: %s" % e, "reads": []}
                else:
                    result = run_job(backend, job)
                out.write(json.dumps(result, ensure_ascii=False) + "\n")
                out.flush()
        finally:
            backend.shutdown()
        return 0
    if len(argv) in (2, 3) and not argv[1].startswith("-"):
        backend = make_backend()
        try:
            try:
                with open(argv[1], encoding="utf-8") as f:
                    job = json.load(f)
            except (OSError, ValueError) as e:
                result = {"step": 0, "code": "bad_job", "message": str(e), "reads": []}
            else:
                result = run_job(backend, job)
        finally:
            backend.shutdown()
        text = json.dumps(result, ensure_ascii=False)
        if len(argv) == 3:
            with open(argv[2], "w", encoding="utf-8") as f:
                f.write(text + "\n")
        else:
            print(text)
        return 0
    sys.stderr.write(__doc__)
    return 2


def _report_uncaught(kind, error, trace):
    """A failure that nothing else caught ends the runner with one line on standard error, which the
    program shows."""
    sys.stderr.write("office runner: %s\n" % reason(error))


if __name__ == "__main__":
    sys.excepthook = _report_uncaught
    sys.exit(main(sys.argv))
