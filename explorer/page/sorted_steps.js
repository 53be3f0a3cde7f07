// Searches in a sorted array of step indices (an Array or a typed array).

// The first of the sorted steps at or after p, or -1.
export function firstFrom(steps, p) {
  const k = countBelow(steps, p);
  return k < steps.length ? steps[k] : -1;
}

// The last of the sorted steps below p, or -1.
export const lastBefore = (steps, p) => steps[countBelow(steps, p) - 1] ?? -1;

// How many of steps (ascending) are below p.
export function countBelow(steps, p) {
  let [low, high] = [0, steps.length];
  while (low < high) {
    const mid = (low + high) >> 1;
    if (steps[mid] < p) low = mid + 1;
    else high = mid;
  }
  return low;
}
