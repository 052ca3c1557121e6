#!/usr/bin/env python3
"""Drives chess engines over pipes: the one module every tool and test script uses.

    from enginedriver import UciEngine, XboardEngine, Referee, Game

    with UciEngine(["build/bin/sablemir"], cwd=folder) as e:
        e.handshake()
        e.setoption("OwnBook", "false")
        e.position(moves=["e2e4"])
        best, ponder, infos = e.go(depth=6)

    with XboardEngine(["fairymax"]) as e:
        e.handshake()
        e.new(); e.sd(4); e.usermove("e2e4")
        reply = e.wait_move(timeout=60)      # reply.move, reply.thinking, reply.lines

    ref = Referee()                          # stockfish, as the judge of positions
    ref.legal_moves(moves=["e2e4"])          # {"e7e5", ...}
    game = Game(ref); game.push("e2e4"); game.fen()

Every read has a deadline (`timeout` seconds from now, or `deadline`, a time.monotonic()
value); a missed deadline raises EngineTimeout, an engine that closes its output raises
EngineEnded, both EngineError. Lines travel as latin-1 text, so every byte survives the trip.
Each Engine keeps its transcript (`Engine.transcript`, "<" for sent and ">" for received
lines) and can write it to a log file as it goes.
"""
import os
import re
import select
import shlex
import shutil
import subprocess
import threading
import time

# Debian installs its chess engines in /usr/games.
GAMES_PATH = os.environ.get("PATH", "") + os.pathsep + "/usr/games" + os.pathsep + "/usr/local/games"
# Seconds a handshake, "isready" or "ping" may take.
ANSWER_SECONDS = 30
# Seconds an xboard engine without "feature done=0" is given to send its features.
FEATURE_GRACE_SECONDS = 2
# Seconds a search may run past its own limit before the engine counts as hung.
SEARCH_GRACE_SECONDS = 30
# Seconds a search without a time limit (depth, nodes, mate) may take.
UNTIMED_SEARCH_SECONDS = 600
# Seconds an engine has to end after "quit" before it is killed.
QUIT_SECONDS = 5
ENCODING = "latin-1"


class EngineError(Exception):
    """The engine did not answer as expected."""


class EngineTimeout(EngineError):
    """No awaited line before the deadline."""


class EngineEnded(EngineError):
    """The engine closed its output (or its input) early."""


def find_program(name):
    """The full path of an engine by name (also in /usr/games), or None."""
    if os.sep in name:
        return os.path.abspath(name) if os.access(name, os.X_OK) else None
    return shutil.which(name, path=GAMES_PATH)


def command_of(cmd):
    """A command given as a list or a shell-quoted string, as an argument list whose program
    is looked up in the PATH and /usr/games."""
    words = shlex.split(cmd) if isinstance(cmd, str) else list(cmd)
    found = find_program(words[0])
    if found:
        words[0] = found
    return words


def deadline_of(timeout=None, deadline=None):
    """An absolute deadline from a relative timeout or an absolute deadline (the earlier)."""
    ends = [d for d in (deadline, None if timeout is None else time.monotonic() + timeout)
            if d is not None]
    if not ends:
        raise ValueError("a read needs a timeout or a deadline")
    return min(ends)


def encode_lines(lines):
    """Bytes for a list of lines: text gets a line feed, bytes go as they are."""
    out = b""
    for line in lines:
        out += line if isinstance(line, bytes) else line.encode(ENCODING) + b"\n"
    return out


class Closing:
    """A `with` block closes the object at its end."""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


class Engine(Closing):
    """An engine process on pipes, read line by line with deadlines.

    cmd: a list or a shell-quoted string (the program is also looked up in /usr/games).
    cwd: its working folder. name: the name in errors and the transcript (the program's
    base name by default). log: a path or an open text file that gets the transcript as it
    grows. keep_cr: keep a carriage return at the end of received lines. stderr: where the
    engine's standard error goes (subprocess.DEVNULL unless given). preexec_fn, env: as for
    subprocess.Popen.
    """

    def __init__(self, cmd, cwd=None, name=None, log=None, keep_cr=False,
                 stderr=subprocess.DEVNULL, env=None, preexec_fn=None):
        self.argv = command_of(cmd)
        self.name = name or os.path.basename(self.argv[0])
        self.keep_cr = keep_cr
        self.transcript = []
        self.received = b""  # everything read from standard output, in order
        self.buffer = b""
        self._own_log = isinstance(log, str)
        self._log = open(log, "a", encoding=ENCODING) if self._own_log else log
        self._lock = threading.Lock()
        self.started = time.monotonic()
        try:
            self.proc = subprocess.Popen(self.argv, cwd=cwd, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=stderr, env=env,
                                         preexec_fn=preexec_fn, bufsize=0)
        except OSError as e:
            self._close_log()
            raise EngineEnded("%s: cannot start (%s)" % (self.name, e)) from e

    # ----- the transcript

    def note(self, direction, text):
        """Adds a line to the transcript (and the log): direction "<" sent, ">" received,
        "#" a remark of the driver."""
        with self._lock:
            self.transcript.append((direction, text))
            if self._log:
                self._log.write("%8.3f %s %s %s\n" % (time.monotonic() - self.started,
                                                     self.name, direction, text))
                self._log.flush()

    def transcript_text(self):
        return "".join("%s %s %s\n" % (self.name, d, t) for d, t in self.transcript)

    # ----- writing

    def send(self, *lines):
        """Sends each line with a line feed (a bytes item goes as it is)."""
        for line in lines:
            self.note("<", line if isinstance(line, str) else line.decode(ENCODING))
        self.send_raw(encode_lines(lines))

    def send_raw(self, data):
        if self.proc.stdin is None:
            raise EngineEnded("%s: its input is closed" % self.name)
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise EngineEnded("%s: cannot write (%s)" % (self.name, e)) from e

    def close_input(self):
        """Closes the engine's standard input (its end of input)."""
        if self.proc.stdin is not None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            self.proc.stdin = None

    def close_output(self):
        """Closes the driver's end of the engine's standard output (a GUI that went away)."""
        if not self.proc.stdout.closed:
            self.proc.stdout.close()

    # ----- reading

    def _fill(self, deadline, what):
        fd = self.proc.stdout.fileno()
        left = deadline - time.monotonic()
        if left <= 0:
            raise EngineTimeout("%s: no %s in time" % (self.name, what))
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            raise EngineTimeout("%s: no %s in time" % (self.name, what))
        chunk = os.read(fd, 65536)
        if not chunk:
            raise EngineEnded("%s: its output ended (status %s) while waiting for %s"
                              % (self.name, self.proc.poll(), what))
        self.received += chunk
        self.buffer += chunk

    def read_line(self, timeout=None, deadline=None):
        """The next line of output, without its line feed."""
        deadline = deadline_of(timeout, deadline)
        while b"\n" not in self.buffer:
            self._fill(deadline, "line")
        line, self.buffer = self.buffer.split(b"\n", 1)
        text = line.decode(ENCODING)
        if not self.keep_cr:
            text = text.rstrip("\r")
        self.note(">", text)
        return text

    def read_until(self, done, timeout=None, deadline=None):
        """Lines up to and including the first for which done(line) is true. done may also be
        a string: a line equal to it, or starting with it and a space."""
        if isinstance(done, str):
            word = done
            done = lambda line: line == word or line.startswith(word + " ")  # noqa: E731
        deadline = deadline_of(timeout, deadline)
        lines = []
        while True:
            lines.append(self.read_line(deadline=deadline))
            if done(lines[-1]):
                return lines

    def expect(self, pattern, timeout=None, deadline=None, seen=None):
        """The first re.search match of pattern in a new line, or None at the deadline or the
        end of output (no error); seen, a list, gets every line read."""
        regex = re.compile(pattern)
        deadline = deadline_of(timeout, deadline)
        while True:
            try:
                line = self.read_line(deadline=deadline)
            except EngineError:
                return None
            if seen is not None:
                seen.append(line)
            m = regex.search(line)
            if m:
                return m

    def read_raw_until(self, marker, timeout=None, deadline=None):
        """Raw bytes of output up to and including the marker (a bytes string); the lines in
        them are not split off or noted."""
        deadline = deadline_of(timeout, deadline)
        while marker not in self.buffer:
            self._fill(deadline, repr(marker))
        end = self.buffer.index(marker) + len(marker)
        data, self.buffer = self.buffer[:end], self.buffer[end:]
        return data

    def read_available(self, seconds=0.0):
        """The lines that arrive within the given seconds (none is no error)."""
        lines = []
        deadline = time.monotonic() + seconds
        try:
            while True:
                lines.append(self.read_line(deadline=deadline))
        except EngineTimeout:
            return lines

    def finish(self, timeout=None, deadline=None):
        """Closes the input, reads standard output (and standard error, when it is a pipe) to
        their end and waits for the exit. Returns (the rest of the output as bytes, standard
        error as bytes, exit status)."""
        deadline = deadline_of(timeout, deadline)
        self.close_input()
        out, err = self.buffer, b""
        self.buffer = b""
        streams = {self.proc.stdout.fileno(): "out"}
        if self.proc.stderr is not None:
            streams[self.proc.stderr.fileno()] = "err"
        while streams:
            left = deadline - time.monotonic()
            ready = select.select(list(streams), [], [], max(left, 0))[0] if left > 0 else []
            if not ready:
                self.kill()
                raise EngineTimeout("%s: did not end in time" % self.name)
            for fd in ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    del streams[fd]
                elif streams[fd] == "out":
                    out += chunk
                    self.received += chunk
                else:
                    err += chunk
        status = self.wait(deadline=deadline)
        return out, err, status

    # ----- the end

    def wait(self, timeout=None, deadline=None):
        """The exit status; the engine is killed (and EngineTimeout raised) at the deadline."""
        deadline = deadline_of(timeout, deadline)
        try:
            return self.proc.wait(timeout=max(0.0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.kill()
            raise EngineTimeout("%s: did not end in time" % self.name) from None

    def alive(self):
        return self.proc.poll() is None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()

    def quit(self, line="quit", timeout=QUIT_SECONDS):
        """Sends the quit line, closes the input and waits: the exit status, or None when the
        engine had to be killed."""
        try:
            if self.proc.poll() is None:
                self.send(line)
        except EngineError:
            pass
        self.close_input()
        try:
            status = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            status = None
        self._close_pipes()
        return status

    def _close_pipes(self):
        for stream in (self.proc.stdout, self.proc.stderr):
            if stream is not None:
                try:
                    stream.close()
                except OSError:
                    pass
        self._close_log()

    def _close_log(self):
        if self._own_log and self._log:
            self._log.close()
            self._log = None

    def close(self):
        """Quits when still running (killing it if need be); safe to call twice."""
        if self.proc.poll() is None:
            self.quit()
        else:
            self.close_input()
            self._close_pipes()

    def peak_kib(self):
        """The peak resident size so far (VmHWM) in KiB, or None."""
        return peak_kib(self.proc.pid)


def peak_kib(pid):
    """VmHWM, the peak resident size so far of a process, in KiB, or None."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def processor_text():
    """"MODEL, N logical cores" of the machine the engines run on."""
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return "%s, %d logical cores" % (model, os.cpu_count())


def run_transcript(cmd, lines, cwd=None, timeout=60, after=b"feature done=1\n"):
    """Starts a program, waits for the bytes `after` (None: no wait), sends all lines, closes
    its input and reads to the end. Returns (whole standard output, standard error, exit
    status) as bytes, bytes and a number."""
    engine = Engine(cmd, cwd=cwd, stderr=subprocess.PIPE, keep_cr=True)
    deadline = time.monotonic() + timeout
    try:
        head = engine.read_raw_until(after, deadline=deadline) if after else b""
        engine.send_raw(encode_lines(lines))
        out, err, status = engine.finish(deadline=deadline)
    except BaseException:
        engine.kill()
        raise
    finally:
        engine._close_pipes()
    return head + out, err, status


# ----- UCI --------------------------------------------------------------------------------

INFO_NUMBERS = ("depth", "seldepth", "time", "nodes", "nps", "multipv", "hashfull", "tbhits",
                "currmovenumber", "cpuload")


def parse_info(line):
    """The fields of a UCI "info" line as a dict: numbers under their names, "score" as
    ("cp", n) or ("mate", n), "bound" "lower"/"upper", "pv" a list, "string" the rest of the
    line. None for another line."""
    words = line.split()
    if not words or words[0] != "info":
        return None
    info, i = {}, 1
    while i < len(words):
        word = words[i]
        if word == "string":
            info["string"] = line.split("string", 1)[1].strip()
            break
        if word == "pv":
            info["pv"] = words[i + 1:]
            break
        if word == "score" and i + 2 < len(words):
            try:
                info["score"] = (words[i + 1], int(words[i + 2]))
            except ValueError:
                pass
            i += 3
            if i < len(words) and words[i] in ("lowerbound", "upperbound"):
                info["bound"] = words[i][:5]
                i += 1
            continue
        if word in INFO_NUMBERS and i + 1 < len(words):
            try:
                info[word] = int(words[i + 1])
            except ValueError:
                pass
            i += 2
            continue
        if word == "currmove" and i + 1 < len(words):
            info["currmove"] = words[i + 1]
            i += 2
            continue
        i += 1
    return info


class SearchResult:
    """The answer to "go": unpacks as (bestmove, ponder, infos). Also holds every line read
    (`lines`) and the seconds from "go" to "bestmove" (`seconds`). bestmove is None when the
    line had none; "0000" stays as the engine sent it."""

    def __init__(self, bestmove, ponder, infos, lines, seconds):
        self.bestmove, self.ponder, self.infos = bestmove, ponder, infos
        self.lines, self.seconds = lines, seconds

    def __iter__(self):
        return iter((self.bestmove, self.ponder, self.infos))

    def last_info(self, *keys):
        """The last info holding every given key (e.g. "nodes", "time"), or None."""
        for info in reversed(self.infos):
            if all(k in info for k in keys):
                return info
        return None


def search_timeout(limits):
    """Seconds to wait for "bestmove" after "go" with the given limits."""
    if "movetime" in limits:
        return limits["movetime"] / 1000.0 + SEARCH_GRACE_SECONDS
    clocks = [limits[k] for k in ("wtime", "btime") if k in limits]
    if clocks:
        return max(clocks) / 1000.0 + SEARCH_GRACE_SECONDS
    return UNTIMED_SEARCH_SECONDS


def go_line(limits):
    """"go" with the limits in the given order; True stands for a bare word (infinite,
    ponder), searchmoves takes a list."""
    words = ["go"]
    for key, value in limits.items():
        if value is True:
            words.append(key)
        elif value is False or value is None:
            continue
        elif isinstance(value, (list, tuple)):
            words += [key] + list(value)
        else:
            words += [key, str(int(value) if isinstance(value, float) else value)]
    return " ".join(words)


def position_line(fen=None, moves=()):
    return ("position startpos" if fen in (None, "startpos") else "position fen " + fen) + (
        " moves " + " ".join(moves) if moves else "")


class UciEngine(Engine):
    """An engine spoken to in UCI. After handshake(): `id` (name, author) and `options`
    (option name to its whole "option" line)."""

    def __init__(self, cmd, cwd=None, **kwargs):
        super().__init__(cmd, cwd=cwd, **kwargs)
        self.id, self.options = {}, {}
        self._go_sent = None

    def handshake(self, timeout=ANSWER_SECONDS):
        """"uci" up to "uciok"; returns the lines read."""
        self.send("uci")
        lines = self.read_until(lambda l: l.strip() == "uciok", timeout=timeout)
        for line in lines:
            words = line.split()
            if len(words) >= 3 and words[0] == "id":
                self.id[words[1]] = line.split(None, 2)[2]
            elif line.startswith("option name "):
                self.options[line[len("option name "):].split(" type ")[0]] = line
        return lines

    def setoption(self, name, value=None):
        self.send("setoption name %s" % name + ("" if value is None else " value %s" % value))

    def isready(self, timeout=ANSWER_SECONDS):
        """"isready" up to "readyok"; returns the lines before it."""
        self.send("isready")
        return self.read_until(lambda l: l.strip() == "readyok", timeout=timeout)[:-1]

    def newgame(self):
        self.send("ucinewgame")

    def position(self, fen=None, moves=()):
        """"position startpos|fen FEN [moves ...]"."""
        self.send(position_line(fen, moves))

    def go_start(self, **limits):
        """Sends "go" with the limits and returns at once (for "stop" and "ponderhit")."""
        self._go_sent = time.monotonic()
        self.send(go_line(limits))

    def stop(self):
        self.send("stop")

    def ponderhit(self):
        self.send("ponderhit")

    def wait_bestmove(self, timeout=None, deadline=None, on_line=None):
        """Reads up to "bestmove"; on_line(line) sees each line as it comes."""
        def done(line):
            if on_line:
                on_line(line)
            return line.startswith("bestmove")
        lines = self.read_until(done, timeout=timeout, deadline=deadline)
        seconds = time.monotonic() - (self._go_sent or time.monotonic())
        words = lines[-1].split()
        best = words[1] if len(words) > 1 else None
        ponder = words[3] if len(words) > 3 and words[2] == "ponder" else None
        infos = [i for i in map(parse_info, lines[:-1]) if i is not None]
        return SearchResult(best, ponder, infos, lines, seconds)

    def go(self, timeout=None, on_line=None, **limits):
        """"go" with the limits (depth=, movetime=, wtime=, btime=, winc=, binc=, movestogo=,
        nodes=, mate=, ...) up to "bestmove": a SearchResult, which unpacks as (bestmove,
        ponder, infos). The timeout defaults to the limits' time plus a grace."""
        if limits.get("infinite") or limits.get("ponder"):
            raise ValueError("go infinite/ponder ends only on stop: use go_start")
        self.go_start(**limits)
        return self.wait_bestmove(timeout=search_timeout(limits) if timeout is None else timeout,
                                  on_line=on_line)


# ----- WinBoard (xboard protocol 2) --------------------------------------------------------

FEATURE = re.compile(r'(\w+)=("[^"]*"|\S+)')
THINKING = re.compile(r"^\s*(\d+)[.&]?\s+([-+]?\d+)\s+(\d+)\s+(\d+)(?:\s+(.*))?$")
# Result lines an engine may send: "1-0 {...}", "0-1 {...}", "1/2-1/2 {...}".
RESULT = re.compile(r"^(1-0|0-1|1/2-1/2|\*)\s*(\{.*\})?\s*$")


def parse_features(line):
    """{name: value} of a "feature" line; quoted values lose their quotes."""
    if not line.startswith("feature"):
        return {}
    return {k: v[1:-1] if v.startswith('"') else v for k, v in FEATURE.findall(line[7:])}


def parse_thinking(line):
    """A thinking line "depth score time nodes pv" as a dict (time in centiseconds; pv the
    rest of the line as words), or None."""
    m = THINKING.match(line)
    if not m:
        return None
    return {"depth": int(m.group(1)), "score": int(m.group(2)), "cs": int(m.group(3)),
            "nodes": int(m.group(4)), "pv": (m.group(5) or "").split()}


class Reply:
    """What an xboard engine said up to its move or the end of its game: `move` (the move
    text, or None), `resign`, `result` (a result line such as "1/2-1/2 {...}"), `offer_draw`,
    `thinking` (parsed thinking lines), `lines` (everything read) and `seconds` (from the
    wait's start)."""

    def __init__(self, lines, seconds):
        self.lines, self.seconds = lines, seconds
        self.move = self.result = None
        self.resign = self.offer_draw = False
        self.thinking = []
        self.errors = []
        for line in lines:
            words = line.split()
            if not words:
                continue
            t = parse_thinking(line)
            if t:
                self.thinking.append(t)
            elif words[0] == "move" and len(words) > 1:
                self.move = words[1]
            elif line.startswith("My move is") and ":" in line:
                self.move = line.split(":", 1)[1].split()[0]
            elif words[0] == "resign":
                self.resign = True
            elif words[0] == "offer" and words[1:2] == ["draw"]:
                self.offer_draw = True
            elif RESULT.match(line):
                self.result = line.strip()
            elif line.startswith(("Illegal move", "Error")):
                self.errors.append(line)

    def last_thinking(self):
        return self.thinking[-1] if self.thinking else None


def is_reply_end(line):
    """True for a line that ends an engine's turn: its move, a resignation or a result."""
    words = line.split()
    return bool(words) and (words[0] == "move" and len(words) > 1
                            or line.startswith("My move is")
                            or words[0] == "resign" or RESULT.match(line) is not None)


def level_line(moves, base_seconds, inc_seconds=0):
    """"level MOVES BASE INC" with BASE in minutes or minutes:seconds and INC in seconds (a
    fraction kept)."""
    base_seconds = int(round(base_seconds))
    base = ("%d" % (base_seconds // 60) if base_seconds % 60 == 0
            else "%d:%02d" % (base_seconds // 60, base_seconds % 60))
    inc = ("%g" % inc_seconds) if inc_seconds else "0"
    return "level %d %s %s" % (moves, base, inc)


class XboardEngine(Engine):
    """An engine spoken to in the WinBoard protocol 2. After handshake(): `features` (every
    feature it sent, values as strings)."""

    def __init__(self, cmd, cwd=None, **kwargs):
        super().__init__(cmd, cwd=cwd, **kwargs)
        self.features = {}
        self._ping = 0
        self._wait_started = None

    def handshake(self, timeout=ANSWER_SECONDS, reject=("san",)):
        """"xboard" and "protover 2", then the feature lines up to "feature done=1" (or, from
        an engine that never sends "done=0", whatever comes within a short grace). Each
        feature is answered "accepted" except those in reject (a value of 1 for them is
        "rejected": the driver sends coordinate moves only). Returns the lines read."""
        self.send("xboard", "protover 2")
        lines, waiting_long = [], False
        end = time.monotonic() + timeout
        grace = time.monotonic() + FEATURE_GRACE_SECONDS
        while True:
            try:
                line = self.read_line(deadline=end if waiting_long else min(end, grace))
            except EngineTimeout:
                if waiting_long:
                    raise
                break
            lines.append(line)
            features = parse_features(line)
            for key, value in features.items():
                self.features[key] = value
                if key == "done":
                    waiting_long = value == "0"
                    continue
                self.send("%s %s" % ("rejected" if key in reject and value == "1"
                                     else "accepted", key))
            if features.get("done") == "1":
                break
        return lines

    def feature(self, name, default=None):
        return self.features.get(name, default)

    def new(self):
        self.send("new")

    def force(self):
        self.send("force")

    def post(self):
        self.send("post")

    def nopost(self):
        self.send("nopost")

    def setboard(self, fen):
        """"setboard FEN" (the engine must have feature setboard=1)."""
        self.send("setboard " + fen)

    def level(self, moves, base_seconds, inc_seconds=0):
        self.send(level_line(moves, base_seconds, inc_seconds))

    def st(self, seconds):
        self.send("st %g" % seconds)

    def sd(self, depth):
        self.send("sd %d" % depth)

    def clocks(self, own_cs, opponent_cs):
        """"time" (the engine's own clock) and "otim", both in centiseconds."""
        self.send("time %d" % max(0, own_cs), "otim %d" % max(0, opponent_cs))

    def usermove(self, move):
        """Sends a move in coordinates, with "usermove " when the engine asked for it."""
        self.send(("usermove " if self.features.get("usermove") == "1" else "") + move)

    def go(self, timeout=UNTIMED_SEARCH_SECONDS):
        """"go", then the reply up to the engine's move (see wait_move)."""
        self.send("go")
        return self.wait_move(timeout=timeout)

    def wait_move(self, timeout=None, deadline=None, on_line=None):
        """Reads up to the engine's move, resignation or result line: a Reply."""
        started = time.monotonic()

        def done(line):
            if on_line:
                on_line(line)
            return is_reply_end(line)
        lines = self.read_until(done, timeout=timeout, deadline=deadline)
        return Reply(lines, time.monotonic() - started)

    def ping(self, timeout=ANSWER_SECONDS):
        """"ping N" up to "pong N"; returns the lines before the pong."""
        self._ping += 1
        wanted = "pong %d" % self._ping
        self.send("ping %d" % self._ping)
        return self.read_until(lambda l: l.strip() == wanted, timeout=timeout)[:-1]

    def result(self, text):
        """"result 1-0 {reason}" and the like, at the end of a game."""
        self.send("result " + text)

    def quit(self, line="quit", timeout=QUIT_SECONDS):
        return super().quit(line, timeout)


# ----- the referee and the shadow game ----------------------------------------------------

MOVE = re.compile(r"^([a-h][1-8][a-h][1-8][qrbn]?): \d+$")


class Position:
    """What the referee says of a position: `legal` (set of coordinate moves), `fen`,
    `in_check`, and `key` (placement, side, castling and en passant: the position as the
    repetition rule sees it)."""

    def __init__(self, legal, fen, in_check):
        self.legal, self.fen, self.in_check = legal, fen, in_check
        self.key = " ".join(fen.split()[:4])

    @property
    def halfmoves(self):
        fields = self.fen.split()
        return int(fields[4]) if len(fields) > 4 else 0


class Referee(Closing):
    """Stockfish as the judge of positions: "position ... moves ..." with "go perft 1" for the
    legal moves and "d" for the FEN and the checkers. One process serves every question."""

    def __init__(self, path=None, cwd=None, log=None):
        program = path or find_program("stockfish")
        if not program:
            raise EngineError("the referee stockfish is missing (apt-get install stockfish)")
        self.engine = UciEngine([program], cwd=cwd, name="referee", log=log)
        self.engine.handshake()
        self.engine.isready()

    def legal_moves(self, fen=None, moves=()):
        """The set of legal moves in coordinates after the moves from the FEN (or the start)."""
        self.engine.position(fen, moves)
        self.engine.send("go perft 1")
        lines = self.engine.read_until(lambda l: l.startswith("Nodes searched"),
                                       timeout=ANSWER_SECONDS)
        return {m.group(1) for m in map(MOVE.match, lines) if m}

    def board(self, fen=None, moves=()):
        """(FEN, in check) after the moves, from stockfish's "d"."""
        self.engine.position(fen, moves)
        self.engine.send("d")
        lines = self.engine.read_until(lambda l: l.startswith("Checkers:"),
                                       timeout=ANSWER_SECONDS)
        found = [l[5:].strip() for l in lines if l.startswith("Fen: ")]
        if not found:
            raise EngineError("referee: no FEN for %s" % position_line(fen, moves))
        return found[-1], lines[-1][len("Checkers:"):].strip() != ""

    def fen(self, fen=None, moves=()):
        return self.board(fen, moves)[0]

    def examine(self, fen=None, moves=()):
        """A Position after the moves."""
        legal = self.legal_moves(fen, moves)
        after, check = self.board(fen, moves)
        return Position(legal, after, check)

    def mate_score(self, fen=None, moves=(), depth=20, movetime_ms=10000):
        """The mate stockfish finds after the moves, searching to the depth (or for the
        time): N > 0 when the side to move mates in N moves, -N when it is mated in N; None
        when it finds none."""
        self.engine.position(fen, moves)
        result = self.engine.go(depth=depth, movetime=movetime_ms)
        info = result.last_info("score")
        if info and info["score"][0] == "mate":
            return info["score"][1]
        return None

    def close(self):
        self.engine.close()


def dead_material(fen):
    """True when no sequence of legal moves can mate: bare kings or a lone minor piece."""
    pieces = [c for c in fen.split()[0] if c.isalpha() and c not in "Kk"]
    return not pieces or (len(pieces) == 1 and pieces[0] in "NBnb")


class Game:
    """A shadow of a game, judged by a Referee: its moves, and for the position now the legal
    moves, the FEN and how the game stands.

        game = Game(referee)            # or Game(referee, fen=...)
        game.legal("e2e4")              # True
        game.push("e2e4")               # raises IllegalMove when it is not legal
        game.fen(), game.ended()        # None, or (result, reason)
    """

    def __init__(self, referee, fen=None, moves=()):
        self.referee, self.start = referee, fen
        self.moves = []
        self.positions = [referee.examine(fen)]
        for move in moves:
            self.push(move)

    @property
    def now(self):
        return self.positions[-1]

    @property
    def side(self):
        """"w" or "b", the side to move."""
        return self.now.fen.split()[1]

    def fen(self):
        return self.now.fen

    def legal_moves(self):
        return set(self.now.legal)

    def normalise(self, text):
        """The legal coordinate move an engine meant by text, or None: a four-letter pawn
        move to the last rank is a queen promotion; "O-O"/"O-O-O" (also with zeros) castle."""
        text = text.strip().rstrip("+#")
        legal = self.now.legal
        if text in legal:
            return text
        if len(text) == 4 and text + "q" in legal:
            return text + "q"
        if text.replace("0", "O") in ("O-O", "O-O-O"):
            rank = "1" if self.side == "w" else "8"
            target = ("e%sg%s" if text.count("-") == 1 else "e%sc%s") % (rank, rank)
            return target if target in legal else None
        return None

    def legal(self, text):
        return self.normalise(text) is not None

    def push(self, text):
        """Plays a move (as normalise reads it); returns the coordinate move."""
        move = self.normalise(text)
        if move is None:
            raise IllegalMove("%r is not legal in %s" % (text, self.now.fen))
        self.moves.append(move)
        self.positions.append(self.referee.examine(self.start, self.moves))
        return move

    def repetitions(self):
        """How often the position now has stood on the board."""
        key = self.now.key
        return sum(1 for p in self.positions if p.key == key)

    def ended(self):
        """(result, reason) when the rules end the game here, else None: mate, stalemate,
        threefold repetition, the fifty-move rule, dead material."""
        now = self.now
        if not now.legal:
            if now.in_check:
                return ("0-1" if self.side == "w" else "1-0"), "checkmate"
            return "1/2-1/2", "stalemate"
        if self.repetitions() >= 3:
            return "1/2-1/2", "threefold repetition"
        if now.halfmoves >= 100:
            return "1/2-1/2", "fifty-move rule"
        if dead_material(now.fen):
            return "1/2-1/2", "insufficient material"
        return None


class IllegalMove(EngineError):
    """A move the position does not have."""
