// The list's drawings saved as SVG or PNG pictures, as the reader sees them:
// each drawing copied with the colours the page's styles give it written in,
// since a picture on its own has no stylesheet.
'use strict';

// Returns the SVG text of the drawing svg, on white, its colours resolved.
function drawingSvg(svg) {
  const copy = svg.cloneNode(true);
  const originals = [svg, ...svg.querySelectorAll('*')];
  // Each property an element's own style sets (its colours, from the page's
  // variables) takes the value it has on the page.
  [copy, ...copy.querySelectorAll('*')].forEach((element, k) => {
    const computed = getComputedStyle(originals[k]);
    for (const name of Array.from(originals[k].style)) element.style.setProperty(name, computed.getPropertyValue(name));
  });
  copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  copy.setAttribute('font-family', getComputedStyle(svg).fontFamily);
  copy.removeAttribute('id');
  const background = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
  for (const [name, value] of Object.entries({ width: '100%', height: '100%', fill: '#ffffff' })) background.setAttribute(name, value);
  copy.insertBefore(background, copy.firstChild);
  return new XMLSerializer().serializeToString(copy);
}

// Puts, after the box that holds the drawing svg, the buttons that save it
// as base.svg or base.png.
function addDrawingSaving(svg, what, base) {
  svg.parentElement.after(
    savingButtons(`Save ${what} as SVG`, `Save ${what} as PNG`, () => drawingSvg(svg), (extension) => `${base}.${extension}`)
  );
}

function setUpListSaving() {
  addDrawingSaving($('list-drawing'), 'the list', 'list');
  addDrawingSaving($('step-drawing'), "ListDemo's list", 'listdemo-step');
}
