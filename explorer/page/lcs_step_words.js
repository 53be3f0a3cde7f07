// What LCS's stepper says of a run in words, and the line of a way's
// source a frame or a fill runs: each from the recorded step or frame and
// the run's labels of its bytes.
import facts from 'built/facts.json';
import LCSSources from 'built/lcs_sources.json';

import {deep} from './words.js';

const hexByte = (b) => '0x' + b.toString(16).toUpperCase().padStart(2, '0');

const Kind = facts.step.kinds;
const Part = facts.frame.parts;

// The name of the function a run's calls call: LCS, or LCS_Memoised.
export const calledName = (run) => LCSSources[run.way].name;

// The line of a branch's write in a way's source (one of lcs_sources.json's):
// a fill's, or a frame's as it returns.
export function branchLine(branch, source) {
  return {
    [facts.frame.branches.empty]: source.marks.empty,
    [facts.frame.branches.match]: source.marks.match,
    [facts.frame.branches.twoCalls]: source.marks.larger
  }[branch];
}

// The line of a way's source that a frame runs.
export function lineOf(frame, source) {
  const marks = source.marks;
  const byPart = {
    [Part.entered]: marks.entered,
    [Part.diagonal]: marks.match,
    [Part.a]: marks.a,
    [Part.b]: marks.b,
    [Part.reusing]: marks.reuse
  };
  return frame.part in byPart ? byPart[frame.part] : branchLine(frame.branch, source);
}

// What a frame at [i][j] is, in words, given the table's values then; the
// run's labels of its bytes.
export function frameText(frame, values, run) {
  const { i, j } = frame;
  const value = (a, b) => values[a * run.columns + b];
  const name = calledName(run);
  const part = {
    [Part.entered]: 'just called',
    [Part.diagonal]: `in its call on [${i - 1}][${j - 1}]`,
    [Part.a]: `in A = ${name} on [${i - 1}][${j}]`,
    [Part.b]: `A = ${value(i - 1, j)}; in B = ${name} on [${i}][${j - 1}]`,
    [Part.returning]: `writes ${value(i, j)} into [${i}][${j}] and returns it`,
    [Part.reusing]: `finds [${i}][${j}] computed: returns ${value(i, j)}`,
  }[frame.part];
  return `${name} on [${i}][${j}]: ${branchText(frame, run)}; ${part}`;
}

// The way a frame's call goes, in words, with the bytes it compares.
export function branchText({i, j, branch}, run) {
  const x = run.xLabels[i - 1]?.text;
  const y = run.yLabels[j - 1]?.text;
  return {
    [facts.frame.branches.empty]: 'an empty prefix: 0',
    [facts.frame.branches.match]: `X[${i - 1}] = Y[${j - 1}] = ${x}: the diagonal plus 1`,
    [facts.frame.branches.twoCalls]:
        `X[${i - 1}] ${x} ≠ Y[${j - 1}] ${y}: the two calls and their larger`,
  }[branch];
}

// The ways a call of LCS may go, in words that give none of them away,
// as a question offers them.
export const BranchChoices = [
  [facts.frame.branches.empty, 'An empty prefix, i or j 0: it returns 0'],
  [facts.frame.branches.match, 'X[i − 1] = Y[j − 1]: one call, on [i − 1][j − 1], plus 1'],
  [
    facts.frame.branches.twoCalls,
    'X[i − 1] ≠ Y[j − 1]: two calls, on [i − 1][j] and [i][j − 1], and their larger'
  ],
].map(([value, text]) => ({value, text}));

// What a step of run did, in words.
export function stepText(step, run) {
  const cell = `[${step.i}][${step.j}]`;
  switch (step.kind) {
    case Kind.call:
      return `A call into ${calledName(run)} on ${cell}, ${deep(step.depth + 1)}.`;
    case Kind.return:
      return `The call on ${cell} wrote ${step.value} there and returned it.`;
    case Kind.reuse:
      return `The call on ${cell} found ${step.value} there, computed before, and returned it.`;
    default:
      return `Cell ${cell} filled with ${step.value}.`;
  }
}

// A byte of a string as the variables show it: its character where it is
// one, and its value in hex.
export function byteText(bytes, labels, k) {
  const label = labels[k];
  return label.byte ? `byte ${hexByte(bytes[k])}: ${label.title}` :
                      `‘${label.text}’, byte ${hexByte(bytes[k])}`;
}
