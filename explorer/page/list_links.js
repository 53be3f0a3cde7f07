// The links a list operation wrote, found by comparing two readings of the
// module's memory, and said in words. A reading is { head, nodes, apart }:
// the head pointer's value, the list's nodes and the nodes in no list, each
// node { address, data, prev, next } as its fields held them.

// Returns the links that differ between two readings, each { owner, field,
// was, now }: the head (field 'head', owner 0), then PrevNode and NextNode
// (fields 'prev', 'next') of each node read both times, its address the
// owner.
export function writtenLinks(before, after) {
  const changes = [];
  if (before.head !== after.head)
    changes.push({ owner: 0, field: 'head', was: before.head, now: after.head });
  const byAddress = (reading) =>
      new Map(reading.nodes.concat(reading.apart).map((n) => [n.address, n]));
  const was = byAddress(before);
  for (const node of byAddress(after).values()) {
    const old = was.get(node.address);
    if (!old) continue;
    for (const field of ['prev', 'next'])
      if (old[field] !== node[field])
        changes.push({ owner: node.address, field, was: old[field], now: node[field] });
  }
  return changes;
}

// The names the drawing gives written links: 'head', and 'A:prev' or
// 'A:next' for a node at address A.
export const linkNames = (changes) =>
    new Set(changes.map((c) => (c.field === 'head' ? 'head' : `${c.owner}:${c.field}`)));

// Each written link in words, naming nodes by the Data the readings hold
// for them, and the head pointer as headName.
export function linkSentences(changes, readings, headName) {
  const data =
      new Map(readings.flatMap((r) => r.nodes.concat(r.apart)).map((n) => [n.address, n.data]));
  const name = (address) => (address === 0 ? 'NULL' : `the node holding ${data.get(address)}`);
  const field = { prev: 'PrevNode', next: 'NextNode' };
  return changes.map((c) => {
    const whose = c.field === 'head' ?
        headName :
        `${field[c.field]} of ${name(c.owner)} (at 0x${c.owner.toString(16)})`;
    return `${whose}: was ${name(c.was)}, now ${name(c.now)}.`;
  });
}
