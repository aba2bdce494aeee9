"""A virtual X display for the measuring scripts, and the memory of a process while it runs.

    with virtual_display() as display:      # ":5", say; Xvfb ends with the block
        subprocess.run([...], env=dict(os.environ, DISPLAY=display))

Xvfb picks a free display number itself (-displayfd), so several runs at once never meet.
"""
import contextlib
import os
import shutil
import statistics
import subprocess
import time


class NoXvfb(RuntimeError):
    pass


@contextlib.contextmanager
def virtual_display(width=1280, height=800):
    if shutil.which("Xvfb") is None:
        raise NoXvfb("Xvfb is not installed (scripts/install-deps --xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise NoXvfb(f"Xvfb exited with {server.wait()} before naming its display")
        yield f":{number}"
    finally:
        server.terminate()
        try:
            server.wait(timeout=5)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()


def memory_kib(pid):
    """VmRSS and VmHWM of a live process in KiB, from /proc; None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
    except (FileNotFoundError, ProcessLookupError):
        return None
    try:
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (KeyError, ValueError, IndexError):
        return None  # a zombie has no memory lines


def cpu_seconds(pid):
    """User and system CPU time of all threads of a live process, from /proc; None once gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return None
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_sampled(argv, env, seconds, output, timing=None):
    """Runs argv for `seconds` (stdout and stderr to the file `output`), reading its memory
    twice a second, then asks it to quit with SIGTERM, which SDL turns into a quit event.
    Returns (exit status, [(VmRSS, VmHWM) KiB, ...]); the status is None when it did not
    quit within 10 s and had to be killed.

    With a dict `timing`, also records its CPU time at each sample as timing["cpu"], a list of
    (seconds since launch, CPU seconds), and when it exited as timing["exited_after"]."""
    proc = subprocess.Popen(argv, env=env, stdout=output, stderr=output)
    start = time.monotonic()
    samples = []
    cpu = []
    deadline = start + seconds
    while time.monotonic() < deadline and proc.poll() is None:
        memory = memory_kib(proc.pid)
        if memory:
            samples.append(memory)
        used = cpu_seconds(proc.pid) if timing is not None else None
        if used is not None:
            cpu.append((time.monotonic() - start, used))
        time.sleep(0.5)
    if proc.poll() is None:
        proc.terminate()
    try:
        code = proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        code = None
    if timing is not None:
        timing["cpu"] = cpu
        timing["exited_after"] = time.monotonic() - start
    return code, samples


def mean_triangles(path, skip_frames=30):
    """The mean second column of a frame-times file, leaving out the first frames."""
    counts = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) > 1:
                counts.append(int(fields[1]))
    counts = counts[skip_frames:] or counts
    return round(statistics.fmean(counts)) if counts else 0
