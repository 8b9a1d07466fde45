// The page's reading and editing of the input files (web/inputs.js): the
// values it finds are the reader's, an edit changes only the characters of
// the value edited, and a table written back keeps the text around its block.
//
//   node tests/web/inputs_test.js
'use strict';

const path = require('path');
const fs = require('fs');
const K = require(path.join(__dirname, '..', '..', 'web', 'inputs.js'));

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok' : 'not ok'} ${what}${!ok && detail !== undefined ? '\n  ' + JSON.stringify(detail) : ''}`);
  if (!ok) ++failures;
}

// The values the reader takes: a word that begins with '<', up to the first
// '>' after its second character.
const valueCases = [
  ['plain', 'a <1> b <dan/x.txt>', ['1', 'dan/x.txt']],
  ['a label glued to no value', 'x<1> <2>', ['2']],
  ['a unit after the bracket', '<0.45>m', ['0.45']],
  ['a bracket as the first character of the value', '<>> <7>', ['>', '7']],
  ['tabs and line ends as blanks', '\t<1>\r\n<2>\f<3>', ['1', '2', '3']],
  ['a word without its closing bracket ends the values', '<1> <2 3> <4>', ['1']],
  ['an empty value cannot be', '<> <5>', []],
];
for (const [name, text, want] of valueCases) {
  const got = K.inputValues(text).map((v) => v.text);
  check(JSON.stringify(got) === JSON.stringify(want), `inputValues: ${name}`, got);
}

const root = path.join(__dirname, '..', '..');
const inpdata = fs.readFileSync(path.join(root, 'dan', 'inpdata.txt')).toString('latin1');
check(K.inputValues(inpdata).length === 17, 'the root example has its seventeen values');
const edited = K.withInputValue(inpdata, 11, '139.25');
check(edited === inpdata.replace('<139.7>', '<139.25>'), 'an edit changes only its value');
check(K.withInputValue(edited, 11, '139.7') === inpdata, 'the edit undone gives back every byte');

// Tables: the text around the block stays; the rows are written in columns.
const soil = fs.readFileSync(path.join(root, 'dan', 'geolch1.txt')).toString('latin1');
const block = K.parseBlock(soil, 10);
check(block.rows.length === 3 && block.rows[1][2] === '33', 'the soil rows are read', block.rows);
const rows = block.rows.map((r) => r.slice());
rows[1][2] = '35';
const written = K.formatBlock(block, rows, K.soilWidths);
check(written.startsWith(block.head) && written.endsWith(block.tail), 'a written soil file keeps its title and its tail');
const again = K.parseBlock(written, 10);
check(JSON.stringify(again.rows) === JSON.stringify(rows), 'the written rows read back as they were', again.rows);
const unbraced = K.parseBlock('1 146.5\n2 142.0\n', 2);
check(!unbraced.braced && unbraced.rows.length === 2, 'a column without braces is all records', unbraced);
check(K.formatBlock(unbraced, unbraced.rows, K.columnWidths) === '{\n1   146.5\n2   142.0\n}\n',
      'a column without braces is written in braces');
const short = K.parseBlock('{\n1 19.2 21\n}', 10);
check(short.rows.length === 1 && short.rows[0].length === 3, 'a short record is kept short, for the reader to refuse', short.rows);

// Byte strings: every byte value survives, and typed text goes in as UTF-8.
const all = new Uint8Array(256).map((_, i) => i);
check(Buffer.from(K.stringToBytes(K.bytesToString(all))).equals(Buffer.from(all)), 'every byte survives a byte string');
check(K.typedToByteString('дан') === Buffer.from('дан').toString('latin1'), 'typed text is written as UTF-8');
check(K.byteStringToTyped(K.typedToByteString('дан/ф.txt')) === 'дан/ф.txt', 'UTF-8 in a file is shown as typed');

// The notes of kestrolan-init's example, by the number of the value they explain.
const notes = K.initNotes(' 1 Pile type: 1 driven;\n   2, 3 and 4 bored.\npile_type <1>\n\n10-11 Upper and lower\n   tip level, m.\n');
check(notes['1'] === 'Pile type: 1 driven; 2, 3 and 4 bored.' && notes['10'] === 'Upper and lower tip level, m.',
      'the notes are found by their numbers', notes);

console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
