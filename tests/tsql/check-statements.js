// Parses every statement `tav --list-statements mssql` prints with node-sql-parser's T-SQL grammar
// and fails on the first it cannot parse, naming it. The statements carry their ":name"
// placeholders as the program builds them (the ODBC driver sends them as parameter markers); the
// grammar reads them as parameters.
'use strict';

const { execFileSync } = require('child_process');
const { Parser } = require('node-sql-parser');

// Valid T-SQL the grammar does not know, each with the reason. Keep this list short: a statement
// that fails for another reason is a fault of the program.
const grammarGaps = [];

function knownGap(text) {
  return grammarGaps.find((gap) => gap.pattern.test(text));
}

const tav = process.argv[2];
if (!tav) {
  console.error('usage: node check-statements.js PATH_OF_TAV');
  process.exit(2);
}
const statements = JSON.parse(execFileSync(tav, ['--list-statements', 'mssql'], { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 }));
if (!Array.isArray(statements) || statements.length === 0) {
  console.error('tav --list-statements mssql printed no statement');
  process.exit(1);
}
const parser = new Parser();
const counts = {};
for (const statement of statements) {
  counts[statement.kind] = (counts[statement.kind] || 0) + 1;
  try {
    parser.astify(statement.text, { database: 'transactsql' });
  } catch (error) {
    const gap = knownGap(statement.text);
    if (gap) {
      console.log(`grammar gap (${gap.reason}): ${statement.kind} ${statement.source}`);
      continue;
    }
    console.error(`Not T-SQL: ${statement.kind} of ${statement.source}:\n${statement.text}\n${error.message}`);
    process.exit(1);
  }
}
console.log(`${statements.length} statements parse as T-SQL:`,
  Object.entries(counts).map(([kind, count]) => `${count} ${kind}`).join(', '));
