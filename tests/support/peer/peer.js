// A stand-in for the online high-score service, built on the `soap` package from the service's
// own WSDL, so the game's client is checked against a SOAP implementation that is not our own.
//
//   node peer.js --wsdl FILE --namespace URI --path /Orvi3DWebService.asmx [--seed JSON]
//
// Listens on 127.0.0.1 on a free port and prints "listening PORT" once it accepts calls. Each
// call it serves is printed as one JSON line {"call", "args", "soapAction"}, so a test can see
// what arrived. The seed maps a game type to its starting table: an array of {Name, HighScore}
// (Name null for a nil name), "nil" for a nil result, or "fault" for a SOAP fault.

'use strict';

const fs = require('fs');
const http = require('http');
const soap = require('soap');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const wsdlFile = option('wsdl');
const namespace = option('namespace');
const path = option('path', '/Orvi3DWebService.asmx');
const tables = JSON.parse(option('seed', '{}'));

// The WSDL names one namespace; the game's build may choose another, so serve the build's.
let wsdl = fs.readFileSync(wsdlFile, 'utf8');
const written = /targetNamespace="([^"]*)"/.exec(wsdl)[1];
wsdl = wsdl.split(written).join(namespace);

function report(call, args, request) {
  const soapAction = request.headers['soapaction'] ?? null;
  process.stdout.write(JSON.stringify({call, args, soapAction}) + '\n');
}

function tableOf(gameType) {
  const key = String(gameType);
  if (!Array.isArray(tables[key])) {
    tables[key] = [];
  }
  return tables[key];
}

function fault(text) {
  return {Fault: {faultcode: 'soap:Server', faultstring: text, statusCode: 500}};
}

const service = {
  Orvi3DWebService: {
    Orvi3DWebServiceSoap: {
      PublisHighScore(args, callback, headers, request) {
        report('PublisHighScore', args, request);
        if (tables[String(args.gameType)] === 'fault') {
          throw fault('publishing refused');
        }
        const table = tableOf(args.gameType);
        const score = Number(args.highScore);
        const at = table.findIndex((user) => user.HighScore < score);
        table.splice(at < 0 ? table.length : at, 0, {Name: args.name, HighScore: score});
        return {};
      },
      GetHighScores(args, callback, headers, request) {
        report('GetHighScores', args, request);
        const seeded = tables[String(args.gameType)];
        if (seeded === 'fault') {
          throw fault('no table today');
        }
        if (seeded === 'nil') {
          return {GetHighScoresResult: null};
        }
        return {GetHighScoresResult: {User: tableOf(args.gameType)}};
      },
    },
  },
};

const server = http.createServer((request, response) => {
  response.statusCode = 404;
  response.end();
});
server.listen(0, '127.0.0.1', () => {
  const soapServer = soap.listen(server, path, service, wsdl, () => {
    // The package writes xsi:nil for a null value but never declares the xsi prefix; declare
    // it on the envelope, as any service sending nil values does.
    soapServer.wsdl.xmlnsInEnvelope += ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"';
    process.stdout.write('listening ' + server.address().port + '\n');
  });
});

// The test that started the peer ends it by closing its input, or by a signal.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
