// The page's address: one schema, read and written here alone. It holds
// the section shown, the LCS section's strings, the list's values, the
// sum's array and n, the program run, and the stepper's recorded strings,
// steps and sum. A field at its default is left out.

export const Sections = ['programs', 'lcs', 'list', 'sum', 'steps'];

// Returns what the query string holds, each field defaulted from defaults:
// { section, program, lcs: { x, y }, list (its values, comma-separated, as
//   text), sum: { data, n },
//   steps: { x, y, step, ways: [plain, memoised, rows], together, n, sumStep,
//     sumOf } },
// together the position of the control that plays the three ways in step;
// sumOf the array the stepper sums: 'demo', SumDemo's, or 'sum', the sum
// section's;
// a number that is not a whole number of 0 or more reads as 0.
export function readAddress(query, defaults) {
  const params = new URLSearchParams(query);
  const get = (key, fallback) => params.get(key) ?? fallback;
  const position = (text) => (/^\d+$/.test(text ?? '') ? Number(text) : 0);
  const ways = get('ways', '').split(',');
  return {
    section: Sections.includes(params.get('section')) ? params.get('section') : 'programs',
    program: defaults.programs.includes(params.get('program')) ? params.get('program') : null,
    lcs: { x: get('x', defaults.lcs.x), y: get('y', defaults.lcs.y) },
    list: get('list', defaults.list),
    sum: { data: get('data', defaults.sum.data), n: get('n', defaults.sum.n) },
    steps: {
      x: get('sx', defaults.steps.x),
      y: get('sy', defaults.steps.y),
      step: position(params.get('step')),
      ways: [0, 1, 2].map((k) => position(ways[k])),
      together: position(params.get('together')),
      n: get('sn', defaults.steps.n),
      sumStep: position(params.get('sumstep')),
      sumOf: params.get('sumof') === 'sum' ? 'sum' : 'demo',
    },
  };
}

// Returns the query string for what, in readAddress's shape; fields at
// their default are left out, but for the section.
export function writeAddress(what, defaults) {
  const params = new URLSearchParams();
  const put = (key, value, fallback) => value !== fallback && params.set(key, String(value));
  params.set('section', what.section);
  if (what.program) params.set('program', what.program);
  put('x', what.lcs.x, defaults.lcs.x);
  put('y', what.lcs.y, defaults.lcs.y);
  put('list', what.list, defaults.list);
  put('data', what.sum.data, defaults.sum.data);
  put('n', what.sum.n, defaults.sum.n);
  put('sx', what.steps.x, defaults.steps.x);
  put('sy', what.steps.y, defaults.steps.y);
  put('step', what.steps.step, 0);
  put('ways', what.steps.ways.join(','), '0,0,0');
  put('together', what.steps.together, 0);
  put('sn', what.steps.n, defaults.steps.n);
  put('sumstep', what.steps.sumStep, 0);
  put('sumof', what.steps.sumOf, 'demo');
  return '?' + params.toString();
}
