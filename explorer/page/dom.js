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
