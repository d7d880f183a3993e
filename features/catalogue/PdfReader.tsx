import { useEffect, useRef, useState } from 'react';
import type { PDFDocumentLoadingTask, PDFDocumentProxy, RenderTask, TextLayer } from 'pdfjs-dist';
import { loadPdfJs } from './pdfjs';

interface PdfReaderProps {
  /** The whole PDF file. pdf.js gets a copy, which it moves to its worker. */
  data: Uint8Array;
  /** The frame's title, e.g. "Baca PDF Panduan AI Trainer". */
  title: string;
}

/** Space kept free around the pages inside the frame (padding on both sides). */
const FRAME_PADDING = 24;
/** Pages this far below or above the visible part are drawn ahead of time. */
const PREFETCH_MARGIN = '300px 0px';

/**
 * Shows a PDF inside a fixed frame without any toolbar: pages are drawn on canvases at the frame's
 * width when they scroll into view, with a text layer so their text can be selected. Everything
 * (worker, document, canvases) is released when the reader closes or gets another file.
 */
export function PdfReader({ data, title }: PdfReaderProps) {
  const pagesRef = useRef<HTMLDivElement>(null);
  const [failure, setFailure] = useState<{ data: Uint8Array; message: string } | null>(null);

  useEffect(() => {
    const pages = pagesRef.current;
    if (!pages) return undefined;
    let closed = false;
    let loadingTask: PDFDocumentLoadingTask | null = null;
    let observer: IntersectionObserver | null = null;
    const renderTasks = new Set<RenderTask>();
    const textLayers = new Set<TextLayer>();

    const show = async () => {
      const pdfjs = await loadPdfJs();
      if (closed) return;
      loadingTask = pdfjs.getDocument({ data: data.slice(), enableXfa: false });
      const pdf = await loadingTask.promise;
      if (closed) return;
      const frame = pages.parentElement ?? pages;
      const firstPage = await pdf.getPage(1);
      if (closed) return;
      const scale =
        Math.max(frame.clientWidth - FRAME_PADDING, 100) / firstPage.getViewport({ scale: 1 }).width;
      const estimate = firstPage.getViewport({ scale });

      observer = new IntersectionObserver(
        (entries) => {
          for (const entry of entries) {
            if (!entry.isIntersecting) continue;
            observer?.unobserve(entry.target);
            const pageNumber = Number((entry.target as HTMLElement).dataset.pageNumber);
            drawPage(pdf, pageNumber, entry.target as HTMLElement).catch(() => {
              // A page that cannot be drawn stays blank; the other pages go on.
            });
          }
        },
        { root: frame, rootMargin: PREFETCH_MARGIN },
      );
      for (let pageNumber = 1; pageNumber <= pdf.numPages; pageNumber++) {
        const pageBox = document.createElement('div');
        pageBox.className = 'pdf-page';
        pageBox.dataset.pageNumber = String(pageNumber);
        pageBox.setAttribute('aria-label', `Halaman ${pageNumber}`);
        pageBox.style.width = `${Math.floor(estimate.width)}px`;
        pageBox.style.height = `${Math.floor(estimate.height)}px`;
        pages.append(pageBox);
        observer.observe(pageBox);
      }

      async function drawPage(document: PDFDocumentProxy, pageNumber: number, pageBox: HTMLElement) {
        const page = await document.getPage(pageNumber);
        if (closed) return;
        const viewport = page.getViewport({ scale });
        const pixelRatio = window.devicePixelRatio || 1;
        pageBox.style.width = `${Math.floor(viewport.width)}px`;
        pageBox.style.height = `${Math.floor(viewport.height)}px`;
        pageBox.style.setProperty('--total-scale-factor', String(scale));

        const canvas = window.document.createElement('canvas');
        canvas.width = Math.floor(viewport.width * pixelRatio);
        canvas.height = Math.floor(viewport.height * pixelRatio);
        canvas.style.width = `${Math.floor(viewport.width)}px`;
        canvas.style.height = `${Math.floor(viewport.height)}px`;
        const textBox = window.document.createElement('div');
        textBox.className = 'textLayer';
        pageBox.replaceChildren(canvas, textBox);

        const renderTask = page.render({
          canvas,
          viewport,
          transform: pixelRatio === 1 ? undefined : [pixelRatio, 0, 0, pixelRatio, 0, 0],
        });
        renderTasks.add(renderTask);
        await renderTask.promise.finally(() => renderTasks.delete(renderTask));
        if (closed) return;
        pageBox.dataset.rendered = 'true';

        const textLayer = new pdfjs.TextLayer({
          textContentSource: page.streamTextContent(),
          container: textBox,
          viewport,
        });
        textLayers.add(textLayer);
        await textLayer.render().finally(() => textLayers.delete(textLayer));
      }
    };

    show().catch((error: unknown) => {
      if (closed) return;
      const message =
        error instanceof Error && error.message !== '' ? error.message : 'PDF tidak dapat dibuka.';
      setFailure({ data, message });
    });

    return () => {
      closed = true;
      observer?.disconnect();
      renderTasks.forEach((task) => task.cancel());
      textLayers.forEach((layer) => layer.cancel());
      void loadingTask?.destroy();
      pages.replaceChildren();
    };
  }, [data]);

  const message = failure?.data === data ? failure.message : '';
  return (
    <div className="pdf-reader" title={title} role="document" aria-label={title}>
      {message !== '' && <div className="error-message">Gagal membuka e-book: {message}</div>}
      <div className="pdf-pages" ref={pagesRef} />
    </div>
  );
}
