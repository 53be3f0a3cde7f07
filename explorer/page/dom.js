// The page's elements: found by id, made with their attributes, and the
// few ways the sections write into them.
import {bytesText} from './words.js';

export const $ = (id) => document.getElementById(id);

export function element(tag, attributes = {}, text) {
  const e = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  if (text !== undefined) e.textContent = text;
  return e;
}

// Leaves in parent, after its child after (null: from its start), the
// elements items in their order and nothing else. Those already there are
// left in place, not taken out and put back, which would drop the focus of
// one that has it.
export function keepChildren(parent, items, after = null) {
  const kept = new Set(items);
  const start = () => (after ? after.nextSibling : parent.firstChild);
  for (let child = start(), next; child; child = next) {
    next = child.nextSibling;
    if (!kept.has(child)) child.remove();
  }
  let at = start();
  for (const item of items) {
    if (item === at) at = at.nextSibling;
    else parent.insertBefore(item, at);
  }
}

// Shows bytes as text in pre (bytesText).
export function showBytes(pre, bytes) {
  pre.textContent = bytesText(bytes);
}

export function say(target, text, isError) {
  target.textContent = text;
  target.classList.toggle('error', Boolean(isError));
}

// Enables or disables button; where it had the focus and disables itself,
// the focus moves to the first of others that is enabled, rather than
// falling to the page.
export function setEnabled(button, enabled, ...others) {
  const had = document.activeElement === button;
  button.disabled = !enabled;
  if (had && !enabled) others.find((other) => !other.disabled)?.focus();
}
