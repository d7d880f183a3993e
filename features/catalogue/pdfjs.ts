// Loads pdf.js on first use, so only members who open a stored PDF download and parse it. The
// worker is bundled with the front end and served from the same origin: nothing is fetched from
// elsewhere.

import workerUrl from 'pdfjs-dist/build/pdf.worker.min.mjs?url';

type PdfJs = typeof import('pdfjs-dist');

let pdfjs: Promise<PdfJs> | null = null;

export function loadPdfJs(): Promise<PdfJs> {
  if (!pdfjs) {
    pdfjs = import('pdfjs-dist').then(
      (module) => {
        module.GlobalWorkerOptions.workerSrc = workerUrl;
        return module;
      },
      (failure: unknown) => {
        pdfjs = null;
        throw failure;
      },
    );
  }
  return pdfjs;
}
