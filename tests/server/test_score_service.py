"""The score service against real parts: zeep and node-soap clients built from its own WSDL,
SQLite and a real PostgreSQL, hostile clients on raw sockets, and SIGTERM."""

import concurrent.futures
import http.client
import socket
import time
import unittest
import xml.etree.ElementTree as ElementTree

from orvi_scores_harness import (KEY, NAMESPACE, PATH, NodePeer, Postgres, Server, SqliteFile,
                                 ZeepPeer, publish_body, read_body, wait_until)

SOAP_ENV = "{http://schemas.xmlsoap.org/soap/envelope/}"
XSI_NIL = "{http://www.w3.org/2001/XMLSchema-instance}nil"
TNS = "{" + NAMESPACE + "}"


def fault_string(body):
    fault = ElementTree.fromstring(body).find(SOAP_ENV + "Body/" + SOAP_ENV + "Fault")
    return None if fault is None else fault.findtext("faultstring")


class PeerCases:
    """What both SOAP peers see, the same on either database."""

    table_size = 5

    def setUp(self):
        self.store.clear()
        self.peers = [ZeepPeer(self.server), NodePeer(self.server)]

    def test_BothPeersPublishAndReadBackEscapedAndNonAsciiNames(self):
        names = {0: "Tom & Jerry", 1: "<b>bold</b> 'q' \"dq\"", 2: "Ёжик в тумане", 3: "東京 ✓ 😀"}
        for index, peer in enumerate(self.peers):
            for game_type, name in names.items():
                self.assertIsNone(peer.publish(name, 100 + index, game_type=game_type))
        for peer in self.peers:
            for game_type, name in names.items():
                self.assertEqual(peer.table(game_type), [(name, 101), (name, 100)], type(peer))

    def test_NilAndEmptyNamesStayApart(self):
        zeep, node = self.peers
        self.assertIsNone(zeep.publish(None, 30, game_type=4))
        self.assertIsNone(zeep.publish("", 20, game_type=4))
        self.assertIsNone(node.publish("", 10, game_type=4))
        self.assertEqual(self.store.rows(), ["4|<nil>|30", "4||20", "4||10"])
        self.assertEqual(node.table(4), [(None, 30), ("", 20), ("", 10)])
        # zeep reads an empty string element as None, so it cannot tell them apart; the wire
        # itself is checked in WireContract.
        self.assertEqual(zeep.table(4), [(None, 30), (None, 20), (None, 10)])

    def test_TableIsHighestFirstTiesByEarlierPublicationAtMostTableSize(self):
        zeep = self.peers[0]
        for name, score in [("a", 50), ("b", 70), ("c", 50), ("d", 90), ("e", 50), ("f", 10),
                            ("g", 70)]:
            self.assertIsNone(zeep.publish(name, score, game_type=1))
        self.assertIsNone(zeep.publish("other type", 999, game_type=2))
        expected = [("d", 90), ("b", 70), ("g", 70), ("a", 50), ("c", 50)]
        self.assertEqual(len(expected), self.table_size)
        for peer in self.peers:
            self.assertEqual(peer.table(1), expected, type(peer))
        self.assertEqual(zeep.table(5), [])

    def test_WrongOrMissingKeyIsAFaultAndStoresNothing(self):
        for peer in self.peers:
            for key in ["wrong", "", KEY + "x", KEY[:-1], None]:
                self.assertIsNotNone(peer.publish("x", 5, key=key), (type(peer), key))
        self.assertEqual(self.store.rows(), [])

    def test_GameTypesOutsideTheSixAndOverlongNamesAreFaults(self):
        zeep, node = self.peers
        for peer in self.peers:
            for game_type in [-1, 6, 2147483647]:
                self.assertIn("game type", peer.publish("x", 5, game_type=game_type))
            self.assertIn("20 characters", peer.publish("x" * 21, 5))
            self.assertIn("20 characters", peer.publish("ж" * 21, 5))
            self.assertIsNone(peer.publish("ж" * 20, 5))
        status, body = self.server.post(read_body(6))
        self.assertEqual(status, 500)
        self.assertIn("game type", fault_string(body))
        self.assertEqual(len(self.store.rows()), 2)

    def test_SqlMetaCharactersInNamesAreKeptAsText(self):
        names = ["'; DROP TABLE x;--", "a' OR '1'='1", "\\\"%_$1", "Robert');--"]
        for name in names:
            self.assertIsNone(self.peers[0].publish(name, 7, game_type=3))
        for peer in self.peers:
            self.assertEqual([n for n, _ in peer.table(3)], names[:self.table_size])
        self.assertEqual(len(self.store.rows()), len(names))


class SqliteStore(SqliteFile):
    def clear(self):
        import sqlite3
        with sqlite3.connect(self.path) as db:
            db.execute("DELETE FROM publications")


class PostgresStore(Postgres):
    def clear(self):
        self.psql("DELETE FROM publications")


class SqlitePeers(PeerCases, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.store = SqliteStore()
        cls.server = Server(cls.store.url, table_size=cls.table_size)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.store.stop()


class PostgresPeers(PeerCases, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.store = PostgresStore()
        try:
            cls.server = Server(cls.store.url, table_size=cls.table_size)
        except Exception:
            cls.store.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.store.stop()


class WireContract(unittest.TestCase):
    """The messages as they go over the wire, read with a plain XML parser."""

    @classmethod
    def setUpClass(cls):
        cls.store = SqliteStore()
        cls.server = Server(cls.store.url)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.store.stop()

    def test_TableComesInTheServiceNamespaceWithUsersInRankOrderAndNilNames(self):
        self.store.clear()
        for name, score in [("low", 1), (None, 3), ("A&B <c>", 2), ("", 0)]:
            self.assertEqual(self.server.post(publish_body(name, score, KEY, 5),
                                              "PublisHighScore")[0], 200)
        status, body = self.server.post(read_body(5))
        self.assertEqual(status, 200)
        response = ElementTree.fromstring(body).find(SOAP_ENV + "Body/" + TNS +
                                                     "GetHighScoresResponse")
        result = response.find(TNS + "GetHighScoresResult")
        users = result.findall(TNS + "User")
        self.assertEqual([u.findtext(TNS + "HighScore") for u in users], ["3", "2", "1", "0"])
        self.assertEqual([[c.tag for c in u] for u in users][0], [TNS + "Name", TNS + "HighScore"])
        self.assertIn(users[0].find(TNS + "Name").get(XSI_NIL), ("true", "1"))
        self.assertEqual(users[1].findtext(TNS + "Name"), "A&B <c>")
        empty = users[3].find(TNS + "Name")
        self.assertEqual((empty.text, empty.get(XSI_NIL)), (None, None))

    def test_AnswersBindTheServiceNamespaceAsTheDefaultAndTheirChildrenHaveNoPrefix(self):
        """Read on the bytes themselves: a parser would take a prefixed answer for the same."""
        self.store.clear()
        status, published = self.server.post(publish_body("Ann", 4, KEY, 2), "PublisHighScore")
        self.assertEqual(status, 200)
        status, table = self.server.post(read_body(2))
        self.assertEqual(status, 200)
        default = 'xmlns="{}"'.format(NAMESPACE)
        self.assertRegex(published, r"<SOAP-ENV:Body><PublisHighScoreResponse " + default +
                         r"\s*(/>|></PublisHighScoreResponse>)</SOAP-ENV:Body>")
        self.assertIn("<SOAP-ENV:Body><GetHighScoresResponse " + default +
                      "><GetHighScoresResult><User><Name>Ann</Name><HighScore>4</HighScore>"
                      "</User></GetHighScoresResult></GetHighScoresResponse></SOAP-ENV:Body>",
                      table)
        for answer in (published, table):
            body = answer[answer.index("<SOAP-ENV:Body>"):]
            self.assertNotRegex(body, r"<\w+:(?!Body|Envelope)", "a prefixed element in the answer")
            self.assertEqual(ElementTree.fromstring(answer).tag, SOAP_ENV + "Envelope")

    def test_EmptyTableIsAResultWithoutUsers(self):
        self.store.clear()
        status, body = self.server.post(read_body(0))
        self.assertEqual(status, 200)
        result = ElementTree.fromstring(body).find(".//" + TNS + "GetHighScoresResult")
        self.assertIsNotNone(result)
        self.assertEqual(list(result), [])

    def test_FaultsAreSoap11FaultsWithHttp500(self):
        for body, action in [(publish_body("x", 1, "bad key", 0), "PublisHighScore"),
                             (read_body(9), "GetHighScores"),
                             ("<not-soap/>", "GetHighScores")]:
            status, text = self.server.post(body, action)
            self.assertEqual(status, 500, body)
            envelope = ElementTree.fromstring(text)
            self.assertEqual(envelope.tag, SOAP_ENV + "Envelope")
            fault = envelope.find(SOAP_ENV + "Body/" + SOAP_ENV + "Fault")
            self.assertTrue(fault.findtext("faultcode").endswith(":Client"))
            self.assertTrue(fault.findtext("faultstring"))

    def test_WsdlNamesTheEndpointItWasAskedAtAndHealthAnswers(self):
        status, wsdl = self.server.get(PATH + "?wsdl")
        self.assertEqual(status, 200)
        address = ElementTree.fromstring(wsdl).find(
            ".//{http://schemas.xmlsoap.org/wsdl/soap/}address")
        self.assertEqual(address.get("location"),
                         "http://127.0.0.1:{}{}".format(self.server.port, PATH))
        self.assertEqual(self.server.get("/health"), (200, "ok\n"))
        self.assertEqual(self.server.get("/elsewhere")[0], 404)

    def test_LogHasOneLinePerRequestAndNeverTheKey(self):
        self.server.post(publish_body("x", 1, KEY, 4), "PublisHighScore")
        self.server.post(publish_body("x", 1, KEY + "-wrong", 4), "PublisHighScore")
        self.server.post(read_body(4))

        def mine():
            return [line for line in self.server.log if "gameType=4" in line]

        self.assertTrue(wait_until(lambda: len(mine()) >= 3))
        time.sleep(0.2)
        lines = mine()
        self.assertEqual(len(lines), 3)
        self.assertFalse(any(KEY in line for line in self.server.log))
        self.assertIn("PublisHighScore gameType=4 score=1 200 ok", lines[0])
        self.assertIn("publishing key is wrong", lines[1])
        self.assertIn("GetHighScores gameType=4 200 ok", lines[2])


class PublishingRules(unittest.TestCase):
    def setUp(self):
        self.store = SqliteStore()

    def tearDown(self):
        self.store.stop()

    def test_ServerWithoutKeyTakesNoPublications(self):
        server = Server(self.store.url, key="")
        try:
            for key in ["", KEY]:
                status, body = server.post(publish_body("x", 1, key, 0), "PublisHighScore")
                self.assertEqual(status, 500)
                self.assertIn("no publications", fault_string(body))
            self.assertEqual(server.post(read_body(0))[0], 200)
            self.assertEqual(self.store.rows(), [])
        finally:
            server.stop()

    def test_PublicationsPerAddressAreLimited(self):
        server = Server(self.store.url, publications_per_minute=3)
        try:
            statuses = [server.post(publish_body("x", i, KEY, 0), "PublisHighScore")[0]
                        for i in range(5)]
            self.assertEqual(statuses, [200, 200, 200, 500, 500])
            self.assertEqual(len(self.store.rows()), 3)
        finally:
            server.stop()

    def test_ConnectionsPerAddressAreLimited(self):
        server = Server(self.store.url, max_connections_per_address=3)
        try:
            held = [server.connect() for _ in range(3)]
            # Accepted ones stay open; the one too many is closed at once.
            self.assertTrue(wait_until(lambda: any("too many connections" in l
                                                   for l in self.late(server, held))))
            for connection in held:
                connection.close()
            self.assertTrue(wait_until(lambda: self.answers(server)))
        finally:
            server.stop()

    @staticmethod
    def answers(server):
        # The server lets the held connections go on its own threads, a moment later.
        try:
            return server.post(read_body(0))[0] == 200
        except (OSError, http.client.HTTPException):
            return False

    @staticmethod
    def late(server, held):
        extra = server.connect()
        extra.settimeout(5)
        try:
            closed = extra.recv(1) == b""
        except (ConnectionResetError, socket.timeout):
            closed = True
        finally:
            extra.close()
        return server.log if closed else []


def exchange(server, write):
    """Runs a raw client and says how the server ended it: 'fault', 'closed' or the status."""
    connection = server.connect()
    connection.settimeout(15)
    try:
        try:
            write(connection)
        except (BrokenPipeError, ConnectionResetError):
            pass
        reply = b""
        while True:
            try:
                chunk = connection.recv(65536)
            except (ConnectionResetError, socket.timeout):
                break
            if not chunk:
                break
            reply += chunk
    finally:
        connection.close()
    if not reply:
        return "closed"
    head, _, body = reply.partition(b"\r\n\r\n")
    status = int(head.split(b" ")[1])
    if status == 500 and b"Fault>" in body:
        return "fault"
    return status


def request_head(length, chunked=False):
    framing = "Transfer-Encoding: chunked" if chunked else "Content-Length: {}".format(length)
    return ("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n"
            'SOAPAction: "{}PublisHighScore"\r\n{}\r\n\r\n'.format(PATH, NAMESPACE, framing)
            ).encode()


def send_document(document):
    data = document.encode()
    return lambda c: c.sendall(request_head(len(data)) + data)


BOMB = ('<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">' + "".join(
    '<!ENTITY lol{} "{}">'.format(i, ("&lol{};".format(i - 1) if i > 1 else "&lol;") * 10)
    for i in range(1, 10)) + "]>" + publish_body("&lol9;", 1, KEY, 0).replace("&amp;", "&"))

DECLARED = ('<?xml version="1.0"?><!DOCTYPE e [<!ENTITY n "declared">]>' +
            publish_body("plain", 1, KEY, 0))


def ten_megabytes(connection):
    connection.sendall(request_head(10 * 1024 * 1024))
    filler = b"<a>" + b"x" * 65536
    for _ in range(160):
        connection.sendall(filler)


def endless_headers(connection):
    connection.sendall(("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n".format(PATH)).encode())
    line = b"X-Filler: " + b"a" * 90 + b"\r\n"
    for _ in range(1000):
        connection.sendall(line * 100)


def one_byte_a_second(connection):
    data = request_head(0)[:-4] + b"\r\n\r\n"
    for byte in data[:8]:
        connection.sendall(bytes([byte]))
        time.sleep(1.0)


def chunked_declaration(connection):
    document = DECLARED.encode()
    split = document.index(b"!DOCTYPE")
    connection.sendall(request_head(0, chunked=True))
    for part in (document[:split], document[split:]):
        connection.sendall(b"%x\r\n" % len(part) + part + b"\r\n")
        time.sleep(0.2)
    connection.sendall(b"0\r\n\r\n")


class HostileClients(unittest.TestCase):
    """Each hostile request ends in a fault or a closed connection; the server stays up and the
    database does not change."""

    @classmethod
    def setUpClass(cls):
        cls.store = SqliteStore()
        cls.server = Server(cls.store.url, request_timeout_ms=2000, idle_timeout_ms=2000)

    @classmethod
    def tearDownClass(cls):
        code = cls.server.stop()
        cls.store.stop()
        # A sanitized server that found a fault exits with an error here.
        assert code == 0, "the server ended with {}: {}".format(code, cls.server.log[-20:])

    def test_HostileRequestsEndInAFaultOrAClosedConnectionAndChangeNothing(self):
        cases = {
            "malformed XML": send_document("<soap:Envelope><soap:Body><PublisHigh"),
            "unbalanced tags": send_document(publish_body("x", 1, KEY, 0).replace(
                "</PublisHighScore>", "</Other>")),
            "entity expansion bomb": send_document(BOMB),
            "declared entity": send_document(DECLARED),
            "declaration split across chunks": chunked_declaration,
            "10 MB body": ten_megabytes,
            "10 MB of headers": endless_headers,
            "one byte a second": one_byte_a_second,
            "wrong key": send_document(publish_body("x", 1, "not the key", 0)),
            "binary garbage": lambda c: c.sendall(bytes(range(256)) * 40),
        }
        self.store.clear()
        for label, write in cases.items():
            with self.subTest(label):
                started = time.monotonic()
                self.assertIn(exchange(self.server, write), ("fault", "closed"))
                self.assertLess(time.monotonic() - started, 12)
                self.assertTrue(self.server.alive())
                self.assertEqual(self.store.rows(), [])
        status, _ = self.server.post(publish_body("after", 1, KEY, 0), "PublisHighScore")
        self.assertEqual(status, 200)
        self.assertEqual(self.store.rows(), ["0|after|1"])


class SharedPostgres(unittest.TestCase):
    """Two servers on one PostgreSQL database, as behind a reverse proxy."""

    def test_TwoServersLoseNoConcurrentPublicationsAndRankAlike(self):
        store = PostgresStore()
        servers = []
        try:
            servers = [Server(store.url, table_size=500) for _ in range(2)]
            publications = [(i % 2, "p{}".format(i), (i * 37) % 50) for i in range(240)]

            def publish(item):
                server, name, score = item
                return servers[server].post(publish_body(name, score, KEY, 2),
                                            "PublisHighScore")[0]

            with concurrent.futures.ThreadPoolExecutor(max_workers=16) as pool:
                statuses = list(pool.map(publish, publications))
            self.assertEqual(statuses, [200] * len(publications))
            tables = [ZeepPeer(server).table(2) for server in servers]
            self.assertEqual(len(tables[0]), len(publications))
            self.assertEqual(tables[0], tables[1])
            self.assertEqual(sorted(tables[0]), sorted((n, s) for _, n, s in publications))
            scores = [score for _, score in tables[0]]
            self.assertEqual(scores, sorted(scores, reverse=True))
        finally:
            for server in servers:
                server.stop()
            store.stop()


class Shutdown(unittest.TestCase):
    def test_SigtermFinishesTheRequestInFlightThenStops(self):
        store = SqliteStore()
        server = Server(store.url, request_timeout_ms=8000)
        try:
            idle = server.connect()
            document = publish_body("in flight", 9, KEY, 1).encode()
            connection = server.connect()
            connection.sendall(request_head(len(document)) + document[:40])
            time.sleep(0.3)
            server.process.send_signal(15)
            time.sleep(0.3)
            connection.sendall(document[40:])
            connection.settimeout(10)
            reply = connection.recv(65536)
            self.assertTrue(reply.startswith(b"HTTP/1.1 200"), reply[:100])
            self.assertEqual(server.process.wait(timeout=15), 0)
            self.assertEqual(idle.recv(1), b"")
            self.assertEqual(store.rows(), ["1|in flight|9"])
        finally:
            server.stop()
            store.stop()


if __name__ == "__main__":
    unittest.main()
