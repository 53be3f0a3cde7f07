// The page's instances of the main module (core.js): each keeps what the
// programs write to standard output and standard error, byte for byte.
'use strict';

// Returns a new instance of the main module whose standard output and
// standard error are kept byte for byte in module.streams.
async function loadCore(extra) {
  const streams = { out: [], err: [] };
  const module = await createCore(
    Object.assign(
      {
        noInitialRun: true,
        preRun: [
          (m) =>
            m.FS.init(
              null,
              (b) => b !== null && streams.out.push(b),
              (b) => b !== null && streams.err.push(b)
            ),
        ],
      },
      extra
    )
  );
  module.streams = streams;
  return module;
}

// Takes what the module wrote since the last call: { out, err } as bytes.
function takeOutput(module) {
  const out = Uint8Array.from(module.streams.out);
  const err = Uint8Array.from(module.streams.err);
  module.streams.out.length = 0;
  module.streams.err.length = 0;
  return { out, err };
}
