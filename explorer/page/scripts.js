// The compiled modules' scripts, loaded when first needed: a page opened
// from the file system can load them only as classic scripts.

// Loads the classic script src once, the first time it is asked for;
// resolves when it has run.
const loaded = new Map();
export function loadScript(src) {
  if (!loaded.has(src))
    loaded.set(src, new Promise((resolve, reject) => {
                 const script = document.createElement('script');
                 script.src = src;
                 script.onload = resolve;
                 script.onerror = () => reject(new Error(`${src} could not be loaded`));
                 document.head.appendChild(script);
               }));
  return loaded.get(src);
}
