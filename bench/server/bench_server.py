#!/usr/bin/python3
"""Publications and table reads per second of orvi-scores on loopback, with 1, 8 and 64
concurrent clients, on SQLite and on PostgreSQL, with the median and 99th-percentile latency.
The server runs on one core, the idlest one at the start, since another busy program on the
same core would decide the tail latency; the load comes from the other cores."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
os.environ.setdefault("ORVI_SCORES", "@ORVI_SCORES@")
sys.path.insert(0, "@ORVI_TEST_HARNESS_DIR@")
from orvi_scores_harness import KEY, Postgres, Server, SqliteFile, publish_body  # noqa: E402

LOAD = "@ORVI_SCORES_LOAD@"
SECONDS = os.environ.get("ORVI_BENCH_SECONDS", "3")
CLIENTS = [1, 8, 64]
# The load the service is built for: 64 clients reading 2000 tables a second in all.
PACED = (64, 2000)
SEED_PUBLICATIONS = 600


def pinned(command, cores):
    if os.cpu_count() and os.cpu_count() > 1:
        return ["taskset", "-c", cores] + command
    return command


def idle_times():
    with open("/proc/stat") as stat:
        cores = [line.split() for line in stat if line.startswith("cpu") and line[3].isdigit()]
    return {int(fields[0][3:]): int(fields[4]) + int(fields[5]) for fields in cores}


def idlest_core():
    before = idle_times()
    time.sleep(1.0)
    after = idle_times()
    return max(after, key=lambda core: after[core] - before.get(core, 0))


def run(label, store):
    core = idlest_core()
    others = ",".join(str(c) for c in range(os.cpu_count() or 1) if c != core) or str(core)
    print("{}: server on core {}".format(label, core), flush=True)
    server = Server(store.url, launcher=pinned([], str(core)), publications_per_minute=0,
                    max_connections=1024, max_connections_per_address=1024,
                    log_path=os.path.join(store.root, "requests.log"))
    try:
        for i in range(SEED_PUBLICATIONS):
            server.post(publish_body("seed {}".format(i), (i * 31) % 5000, KEY, i % 6),
                        "PublisHighScore")
        runs = [(operation, clients, 0) for operation in ["read", "publish"] for clients in CLIENTS]
        runs += [(operation, PACED[0], PACED[1]) for operation in ["read", "publish"]]
        for operation, clients, rate in runs:
            done = subprocess.run(
                pinned([LOAD, str(server.port), operation, str(clients), SECONDS, KEY, str(rate)],
                       others), capture_output=True, text=True, timeout=120)
            print("{:10} {}".format(label, done.stdout.strip() or done.stderr.strip()),
                  flush=True)
    finally:
        server.stop()


def main():
    print("orvi-scores on one core, {} s per figure".format(SECONDS), flush=True)
    sqlite = SqliteFile()
    try:
        run("sqlite", sqlite)
    finally:
        sqlite.stop()
    postgres = Postgres()
    try:
        run("postgresql", postgres)
    finally:
        postgres.stop()


if __name__ == "__main__":
    main()
