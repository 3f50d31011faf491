#!/usr/bin/python3
# startup_pairs.py ROUNDS PROGRAM... - whole-process start-up times of programs run in turn, one
# of each per round (offscreen), so that a machine whose speed drifts slows them alike: the median
# and mean of each, and the median of its ratio to the first program's run of the same round.
# For example, pinned to one core:
#   taskset -c 5 bench/startup_pairs.py 100 build/bin/first_window_empty build/bin/first_window_zelkori
import os
import statistics
import sys
import time


def run(program, env, devnull):
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], env,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    os.waitpid(pid, 0)
    return (time.perf_counter() - start) * 1000


def main():
    rounds, programs = int(sys.argv[1]), sys.argv[2:]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    devnull = os.open(os.devnull, os.O_WRONLY)
    for _ in range(5):  # warm-up
        for program in programs:
            run(program, env, devnull)
    times = [[] for _ in programs]
    for _ in range(rounds):
        for i, program in enumerate(programs):
            times[i].append(run(program, env, devnull))
    for i, program in enumerate(programs):
        ratio = statistics.median(t / b for t, b in zip(times[i], times[0]))
        print(f"{statistics.median(times[i]):7.2f} ms median, {statistics.mean(times[i]):7.2f} "
              f"± {statistics.stdev(times[i]):5.2f} mean, {ratio:5.3f}x  {program}")
    print(os.getloadavg())


main()
