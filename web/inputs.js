// The three input files of a working directory as the page edits them. A file
// is held as a byte string (one character per byte, as it lies on disk), and
// an edit changes only the characters of the value edited: a file whose
// values were not touched is given back byte for byte.
'use strict';

const kestrolanInputs = (() => {
  const isBlank = (c) => c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\v' || c === '\f';

  // The words of a text with their places: runs of characters between blanks.
  function words(text, from, to) {
    const found = [];
    let i = from === undefined ? 0 : from;
    const end = to === undefined ? text.length : to;
    while (i < end) {
      while (i < end && isBlank(text[i])) ++i;
      const start = i;
      while (i < end && !isBlank(text[i])) ++i;
      if (i > start) found.push({ at: start, end: i, text: text.slice(start, i) });
    }
    return found;
  }

  // The values of an input data file as its reader takes them: a word that
  // begins with '<' holds a value up to the first '>' after its second
  // character; every other word is a label. Each value with its place.
  function inputValues(text) {
    const values = [];
    for (const w of words(text)) {
      if (w.text[0] !== '<') continue;
      const close = w.text.indexOf('>', 2);
      if (close < 0) break;  // the reader refuses the file here
      values.push({ at: w.at + 1, end: w.at + close, text: w.text.slice(1, close) });
    }
    return values;
  }

  // The text with value n (from 1) replaced; the rest of it as it was.
  function withInputValue(text, n, value) {
    const v = inputValues(text)[n - 1];
    if (!v) return text;
    return text.slice(0, v.at) + value + text.slice(v.end);
  }

  // A file of records between braces (the soil characteristics: ten words a
  // record; the column: two): the text before the block, the records, and the
  // text after it. A column without braces is all records.
  function parseBlock(text, width) {
    const open = text.indexOf('{');
    const close = open < 0 ? -1 : text.indexOf('}', open + 1);
    const from = open < 0 ? 0 : open + 1;
    const to = close < 0 ? text.length : close;
    const cells = words(text, from, to).map((w) => w.text).filter((w) => w !== '{' && w !== '}');
    const rows = [];
    for (let i = 0; i < cells.length; i += width) rows.push(cells.slice(i, i + width));
    return {
      head: open < 0 ? '' : text.slice(0, open + 1),
      rows,
      tail: close < 0 ? '' : text.slice(close),
      braced: open >= 0,
    };
  }

  // The file with its block replaced by the rows given, one record a line,
  // in columns; the text around the block kept.
  function formatBlock(block, rows, widths) {
    const lines = rows.map((r) =>
      r.map((cell, i) => (i + 1 < r.length ? cell.padEnd(widths[i] || 0) : cell)).join(' ').trimEnd());
    const body = lines.join('\n') + (lines.length ? '\n' : '');
    if (!block.braced) return '{\n' + body + '}\n';
    return block.head + '\n' + body + block.tail;
  }

  const soilWidths = [3, 6, 4, 4, 6, 6, 8, 5, 4, 0];
  const columnWidths = [3, 0];

  const soilColumns = [
    { key: 'IGE', unit: '', note: 'number of the element; the column refers to it' },
    { key: 'gamma', unit: 'kN/m³', note: 'unit weight' },
    { key: 'phi', unit: '°', note: 'angle of internal friction' },
    { key: 'c', unit: 'kPa', note: 'cohesion' },
    { key: 'IL', unit: '', note: 'liquidity index (0 for sands)' },
    { key: 'xi', unit: '', note: 'coefficient of lateral soil pressure (Coulomb)' },
    { key: 'gamma_cf', unit: '', note: 'working-condition coefficient of the side friction' },
    { key: 'dense', unit: '', note: '1 dense sand, 0 otherwise' },
    { key: 'kind', unit: '', note: '0 gravelly, 1 coarse, 3 medium, 4 fine, 5 silty sand; 7 silty clay' },
    { key: 'f', unit: 'kPa', note: 'side friction given by the survey, or n for Table 2' },
  ];
  const columnColumns = [
    { key: 'IGE', unit: '', note: 'the element of the layer' },
    { key: 'bottom', unit: 'm', note: 'level of the layer bottom' },
  ];

  // The seventeen values: name as the files write it, unit, and the number of
  // the note of kestrolan-init's example that explains it.
  const inputFields = [
    { name: 'pile_type', unit: '', note: 1 },
    { name: 'soil_characteristics_file', unit: '', note: 2 },
    { name: 'second_characteristics_file', unit: '', note: 3 },
    { name: 'geological_column_file', unit: '', note: 4 },
    { name: 'report_file', unit: '', note: 5 },
    { name: 'side_1', unit: 'm', note: 6 },
    { name: 'side_2', unit: 'm', note: 6 },
    { name: 'diameter', unit: 'm', note: 6 },
    { name: 'elementary_layer_dz', unit: 'm', note: 9 },
    { name: 'upper_tip_level', unit: 'm', note: 10 },
    { name: 'lower_tip_level', unit: 'm', note: 10 },
    { name: 'natural_ground_level', unit: 'm', note: 12 },
    { name: 'ground_level_at_pile_head', unit: 'm', note: 12 },
    { name: 'gamma_c', unit: '', note: 14 },
    { name: 'gamma_cr', unit: '', note: 14 },
    { name: 'gamma_k', unit: '', note: 14 },
    { name: 'print_tip_blocks', unit: '', note: 17 },
  ];

  // The notes of kestrolan-init's input data file, by the number of the first
  // value each explains ("10-11 Upper and lower tip level ..." under 10).
  function initNotes(text) {
    const notes = {};
    const lines = text.split('\n');
    let current = null;
    for (const line of lines) {
      const m = /^\s*(\d+)(?:-\d+)?\s+(\S.*)$/.exec(line);
      if (m && !line.includes('<')) {
        current = m[1];
        notes[current] = m[2].trim();
      } else if (current && /^\s{2,}\S/.test(line) && !line.includes('<')) {
        notes[current] += ' ' + line.trim();
      } else {
        current = null;
      }
    }
    return notes;
  }

  // Bytes (Uint8Array) and byte strings; text typed into the page goes into a
  // file as UTF-8.
  function bytesToString(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 8192)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return s;
  }
  function stringToBytes(s) {
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 255;
    return bytes;
  }
  function typedToByteString(text) {
    return bytesToString(new TextEncoder().encode(text));
  }
  function byteStringToTyped(s) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(stringToBytes(s));
    } catch (e) {
      return s;
    }
  }

  // The KOI8-R letters of the program's Russian texts, for showing them.
  function koi8rToText(bytes) {
    return new TextDecoder('koi8-r').decode(bytes);
  }

  return {
    words, inputValues, withInputValue, parseBlock, formatBlock, soilWidths, columnWidths,
    soilColumns, columnColumns, inputFields, initNotes, bytesToString, stringToBytes,
    typedToByteString, byteStringToTyped, koi8rToText,
  };
})();

if (typeof module !== 'undefined' && module.exports) module.exports = kestrolanInputs;
