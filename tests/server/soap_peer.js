// A SOAP client the tests drive: node-soap, built from the server's served WSDL.
//   node soap_peer.js WSDL_URL OPERATION JSON_ARGUMENTS
// Prints one JSON line: {"result": ...} or {"fault": "..."}.
'use strict';
const path = require('path');
const soap = require(path.join(process.env.NODE_SOAP_PREFIX, 'node_modules', 'soap'));

// node-soap gives a nil element as an object holding only the xsi:nil attribute.
function plainName(name) {
  if (name === undefined || name === null) return null;
  if (typeof name === 'object') {
    const attributes = name.attributes || name.$attributes || {};
    const nil = Object.entries(attributes).find(([key]) => key.endsWith('nil'));
    if (nil && String(nil[1]) === 'true') return null;
    return name.$value !== undefined ? String(name.$value) : '';
  }
  return String(name);
}

function users(result) {
  const table = result && result.GetHighScoresResult;
  if (!table || !table.User) return [];
  const list = Array.isArray(table.User) ? table.User : [table.User];
  return list.map((u) => ({ name: plainName(u.Name), score: Number(u.HighScore) }));
}

async function main() {
  const [wsdl, operation, json] = process.argv.slice(2);
  const client = await soap.createClientAsync(wsdl);
  const args = JSON.parse(json);
  try {
    const [result] = await client[operation + 'Async'](args);
    console.log(JSON.stringify({ result: operation === 'GetHighScores' ? users(result) : null }));
  } catch (error) {
    const fault = error.root && error.root.Envelope && error.root.Envelope.Body.Fault;
    const status = error.response ? error.response.status : 0;
    console.log(JSON.stringify({ fault: fault ? fault.faultstring : String(error), status }));
  }
}

main().catch((error) => {
  console.log(JSON.stringify({ error: String(error) }));
  process.exit(1);
});
