// Pictures saved as files: an SVG's text offered as .svg, or drawn through
// a canvas and offered as .png; and a drawing on the page copied with the
// colours its styles give it written in, since a picture on its own has no
// stylesheet.
import {element} from './dom.js';
import {Svg} from './list_drawing.js';

// Offers blob to the reader as a file called name.
function offerFile(blob, name) {
  const link = element('a', { href: URL.createObjectURL(blob), download: name });
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// Offers the SVG text as a PNG picture called name, drawn at its own size.
function offerPng(text, name) {
  const image = new Image();
  image.onload = () => {
    const canvas = element('canvas', { width: String(image.width), height: String(image.height) });
    canvas.getContext('2d').drawImage(image, 0, 0);
    canvas.toBlob((blob) => offerFile(blob, name), 'image/png');
  };
  image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
}

// Returns a row of two buttons, labelled svgLabel and pngLabel, that offer
// the picture whose SVG text svgText() returns, as name(extension).
export function savingButtons(svgLabel, pngLabel, svgText, name) {
  const buttons = element('div', { class: 'buttons' });
  const svg = element('button', { type: 'button' }, svgLabel);
  const png = element('button', { type: 'button' }, pngLabel);
  buttons.append(svg, png);
  svg.addEventListener(
      'click', () => offerFile(new Blob([svgText()], { type: 'image/svg+xml' }), name('svg')));
  png.addEventListener('click', () => offerPng(svgText(), name('png')));
  return buttons;
}

// Returns the SVG text of the drawing svg, on white, each property its
// elements' own styles set (their colours, from the page's variables) at
// the value it has on the page; adjust(copy), if given, then changes the
// copy as a file wants it.
export function drawingSvg(svg, adjust) {
  const copy = svg.cloneNode(true);
  const originals = [svg, ...svg.querySelectorAll('*')];
  [copy, ...copy.querySelectorAll('*')].forEach((e, k) => {
    const computed = getComputedStyle(originals[k]);
    for (const name of Array.from(originals[k].style))
      e.style.setProperty(name, computed.getPropertyValue(name));
  });
  adjust?.(copy);
  copy.setAttribute('xmlns', Svg);
  copy.setAttribute('font-family', getComputedStyle(svg).fontFamily);
  copy.removeAttribute('id');
  const background = document.createElementNS(Svg, 'rect');
  for (const [name, value] of Object.entries({ width: '100%', height: '100%', fill: '#ffffff' }))
    background.setAttribute(name, value);
  copy.insertBefore(background, copy.firstChild);
  return new XMLSerializer().serializeToString(copy);
}

// Puts, after the box that holds the drawing svg, the buttons that save it
// as base.svg or base.png, adjusted as drawingSvg says.
export function addDrawingSaving(svg, what, base, adjust) {
  svg.parentElement.after(savingButtons(
      `Save ${what} as SVG`, `Save ${what} as PNG`, () => drawingSvg(svg, adjust),
      (extension) => `${base}.${extension}`));
}
