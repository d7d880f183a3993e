import { useEffect, useState } from 'react';
import { useCloud } from '../../app/cloud/context';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { textOf } from '../../app/helpers/text';
import { AssemblyCancelled, assemblePdf, assemblyFailureText } from './pdfAssembly';
import { idOf } from './records';

/** An opened book: a fresh object per opening, so each opening is its own run. */
export interface OpenedBook {
  record: LiveRecord;
}

export interface PdfAssemblyState {
  loading: boolean;
  error: string;
  data: Uint8Array | null;
}

const IDLE: PdfAssemblyState = { loading: false, error: '', data: null };

/** Whether an opened book is read from its stored PDF (no link, a PDF version). */
export function readsStoredPdf(record: LiveRecord): boolean {
  return textOf(record.urlUnduh) === '' && textOf(record.pdfVersion) !== '';
}

/**
 * Reassembles the stored PDF of the opened book. A new opening, closing the book or leaving the
 * view cancels the run: its late result or failure is dropped and its bytes are not kept.
 */
export function usePdfAssembly(opened: OpenedBook | null): PdfAssemblyState {
  const { documents } = useCloud();
  const [finished, setFinished] = useState<{ run: OpenedBook; state: PdfAssemblyState } | null>(null);

  useEffect(() => {
    if (opened === null || !readsStoredPdf(opened.record)) return undefined;
    const { record } = opened;
    const controller = new AbortController();
    assemblePdf(
      documents,
      {
        bookId: idOf(record),
        pdfVersion: textOf(record.pdfVersion),
        pdfSize: record.pdfSize,
        pdfChunkCount: record.pdfChunkCount,
      },
      controller.signal,
    ).then(
      (data) => {
        if (!controller.signal.aborted)
          setFinished({ run: opened, state: { loading: false, error: '', data } });
      },
      (failure: unknown) => {
        if (controller.signal.aborted || failure instanceof AssemblyCancelled) return;
        setFinished({
          run: opened,
          state: { loading: false, error: assemblyFailureText(failure), data: null },
        });
      },
    );
    return () => {
      controller.abort();
      // Drop a finished file with its run, so a closed book's PDF is freed at once.
      setFinished((current) => (current?.run === opened ? null : current));
    };
  }, [documents, opened]);

  if (opened === null || !readsStoredPdf(opened.record)) return IDLE;
  if (finished?.run === opened) return finished.state;
  return { loading: true, error: '', data: null };
}
