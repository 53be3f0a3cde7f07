// Long work done a slice at a time. The work is a generator that yields
// now and then (every few thousand steps of its loops) and returns its
// result: drain runs it at once; inSlices runs it for a few milliseconds at
// a time, giving the page its turn between, so that no task is long.

export function drain(work) {
  for (;;) {
    const { done, value } = work.next();
    if (done) return value;
  }
}

// The page's turn: a message to itself, which comes after what is waiting
// (input, a frame) and without a timer's delay.
const nextTask = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => (channel.port1.close(), resolve());
  channel.port2.postMessage(null);
});

// Resolves to work's result; each slice runs in a task of its own, the
// first too (so that it never lengthens its caller's), until work yields
// past ms.
export async function inSlices(work, ms = 25) {
  for (;;) {
    await nextTask();
    const until = performance.now() + ms;
    for (;;) {
      const { done, value } = work.next();
      if (done) return value;
      if (performance.now() >= until) break;
    }
  }
}

// How often a loop yields: every so many of its steps.
export const Stride = 1 << 14;
