"""Real parts for the score service's tests: the server itself, PostgreSQL in a folder of its
own, and the two independent SOAP peers (zeep and node-soap). Everything on 127.0.0.1 or a Unix
socket, every wait bounded."""

import http.client
import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess
import tempfile
import threading
import time

SERVER = os.environ["ORVI_SCORES"]
NODE_PREFIX = os.environ.get("NODE_SOAP_PREFIX", "")
PEER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "soap_peer.js")
PG_BIN = "/usr/lib/postgresql/15/bin"
KEY = "key-for-tests-only"
NAMESPACE = "http://orvi3d.example/"
PATH = "/Orvi3DWebService.asmx"

ENVELOPE = ('<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
            'xmlns:soapenc="http://schemas.xmlsoap.org/soap/encoding/">'
            '<soap:Body>{}</soap:Body></soap:Envelope>')


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text_element(tag, value):
    if value is None:
        return '<{} xsi:nil="1" />'.format(tag)
    return "<{0}>{1}</{0}>".format(tag, escape(value))


def publish_body(name, score, key, game_type):
    return ENVELOPE.format(
        '<PublisHighScore xmlns="{}">{}<highScore>{}</highScore>{}<gameType>{}</gameType>'
        "</PublisHighScore>".format(NAMESPACE, text_element("name", name), score,
                                    text_element("key", key), game_type))


def read_body(game_type):
    return ENVELOPE.format('<GetHighScores xmlns="{}"><gameType>{}</gameType></GetHighScores>'
                           .format(NAMESPACE, game_type))


class Postgres:
    """A PostgreSQL 15 cluster in a temporary folder, reached over a Unix socket in it."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="orvi-pg-")
        os.chmod(self.root, 0o755)
        self.data = os.path.join(self.root, "data")
        os.mkdir(self.data, 0o700)
        # initdb refuses to run as root; the cluster then belongs to an unprivileged user.
        self.as_user = []
        if os.geteuid() == 0:
            shutil.chown(self.data, "nobody", "nogroup")
            os.chmod(self.root, 0o777)
            self.as_user = ["runuser", "-u", "nobody", "--"]
        self._run([PG_BIN + "/initdb", "-D", self.data, "-A", "trust", "-U", "orvi", "-E",
                   "UTF8", "--no-locale", "--no-sync"])
        options = "-k {} -c listen_addresses='' -F".format(self.root)
        self._run([PG_BIN + "/pg_ctl", "-D", self.data, "-o", options, "-l",
                   os.path.join(self.root, "log"), "-w", "-t", "60", "start"])
        self.psql("CREATE DATABASE scores", database="postgres")
        self.url = "postgresql:///scores?host={}&user=orvi".format(self.root)

    def _run(self, command):
        subprocess.run(self.as_user + command, check=True, timeout=120, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)

    def psql(self, sql, database="scores"):
        done = subprocess.run(["psql", "-h", self.root, "-U", "orvi", "-d", database, "-tAc", sql],
                              check=True, timeout=60, capture_output=True, text=True)
        return done.stdout.strip()

    def rows(self):
        return self.psql("SELECT game_type, coalesce(name, '<nil>'), score FROM publications "
                         "ORDER BY id").splitlines()

    def stop(self):
        subprocess.run(self.as_user + [PG_BIN + "/pg_ctl", "-D", self.data, "-m", "fast", "-w",
                                       "stop"], timeout=120, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(self.root, ignore_errors=True)


class SqliteFile:
    """A SQLite file of the server's own in a temporary folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="orvi-sqlite-")
        self.path = os.path.join(self.root, "scores.db")
        self.url = "sqlite:" + self.path

    def rows(self):
        with sqlite3.connect(self.path) as db:
            return ["{}|{}|{}".format(t, "<nil>" if n is None else n, s) for t, n, s in
                    db.execute("SELECT game_type, name, score FROM publications ORDER BY id")]

    def stop(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Server:
    """orvi-scores on a free port of 127.0.0.1, with its configuration in a file."""

    def __init__(self, database_url, key=KEY, launcher=(), log_path=None, **settings):
        """With `log_path` the log goes to that file unread, as a busy server's would."""
        self.folder = tempfile.mkdtemp(prefix="orvi-server-")
        config = os.path.join(self.folder, "orvi-scores.conf")
        lines = ["listen = 127.0.0.1", "port = 0", "database = " + database_url,
                 "publishing-key = " + key, "publications-per-minute = 0"]
        lines += ["{} = {}".format(k.replace("_", "-"), v) for k, v in settings.items()]
        with open(config, "w") as file:
            file.write("\n".join(lines) + "\n")
        self.log = []
        log_file = open(log_path, "w") if log_path else subprocess.PIPE
        self.process = subprocess.Popen(list(launcher) + [SERVER, "--config", config],
                                        stderr=log_file, stdout=subprocess.DEVNULL, text=True)
        if log_path:
            log_file.close()
            first = ""
            wait_until(lambda: self.process.poll() is not None or "listening" in open(log_path).readline())
            with open(log_path) as file:
                first = file.readline()
        else:
            first = self.process.stderr.readline()
        if "listening on" not in first:
            self.process.kill()
            raise RuntimeError("the server did not start: " + first)
        self.port = int(first.split("listening on 127.0.0.1:")[1].split(",")[0])
        self._reader = threading.Thread(target=self._read_log, daemon=True)
        self._reader.start()

    def _read_log(self):
        for line in self.process.stderr or []:
            self.log.append(line.rstrip("\n"))

    @property
    def wsdl_url(self):
        return "http://127.0.0.1:{}{}?wsdl".format(self.port, PATH)

    def alive(self):
        return self.process.poll() is None

    def post(self, body, action="GetHighScores", timeout=10):
        """One SOAP request over a fresh connection: (HTTP status, body text)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            data = body.encode("utf-8") if isinstance(body, str) else body
            connection.request("POST", PATH, data, {
                "Content-Type": "text/xml; charset=utf-8", "Accept": "text/xml",
                "SOAPAction": '"{}{}"'.format(NAMESPACE, action)})
            response = connection.getresponse()
            return response.status, response.read().decode("utf-8")
        finally:
            connection.close()

    def get(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.request("GET", path)
            response = connection.getresponse()
            return response.status, response.read().decode("utf-8")
        finally:
            connection.close()

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=10)

    def stop(self, timeout=30):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=timeout)
        finally:
            if self.alive():
                self.process.kill()
            self._reader.join(timeout=5)
            if self.process.stderr:
                self.process.stderr.close()
            shutil.rmtree(self.folder, ignore_errors=True)
        return code


class ZeepPeer:
    """Python's zeep, built from the served WSDL."""

    def __init__(self, server):
        import zeep
        self.zeep = zeep
        self.client = zeep.Client(server.wsdl_url)

    def publish(self, name, score, key=KEY, game_type=0):
        try:
            self.client.service.PublisHighScore(name=name, highScore=score, key=key,
                                                gameType=game_type)
            return None
        except self.zeep.exceptions.Fault as fault:
            return fault.message

    def table(self, game_type):
        result = self.client.service.GetHighScores(gameType=game_type)
        if result is None:
            return []
        # zeep hands an array type of one repeated element over as a plain list.
        users = result if isinstance(result, list) else result.User
        return [(user.Name, user.HighScore) for user in users]


class NodePeer:
    """node-soap's client, built from the served WSDL."""

    def __init__(self, server):
        self.wsdl = server.wsdl_url

    def _call(self, operation, arguments):
        done = subprocess.run(["node", PEER_SCRIPT, self.wsdl, operation, json.dumps(arguments)],
                              capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, NODE_SOAP_PREFIX=NODE_PREFIX))
        answer = json.loads(done.stdout.strip().splitlines()[-1])
        if "error" in answer:
            raise RuntimeError(answer["error"] + done.stderr)
        return answer

    def publish(self, name, score, key=KEY, game_type=0):
        answer = self._call("PublisHighScore", {"name": name, "highScore": score, "key": key,
                                                "gameType": game_type})
        return answer.get("fault")

    def table(self, game_type):
        answer = self._call("GetHighScores", {"gameType": game_type})
        if "fault" in answer:
            raise RuntimeError(answer["fault"])
        return [(user["name"], user["score"]) for user in answer["result"]]


def wait_until(predicate, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.02)
    return predicate()
