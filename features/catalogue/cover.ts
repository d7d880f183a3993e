import { textOf } from '../../app/helpers/text';

const JPEG_DATA_URL = 'data:image/jpeg;base64,';
/** Covers travel inside the documents; longer texts are not decoded. */
export const COVER_MAX_LENGTH = 200000;

/** The cover picture of a material or book: a JPEG data URL under the length bound, else null. */
export function coverImageData(value: unknown): string | null {
  const text = textOf(value);
  return text.startsWith(JPEG_DATA_URL) && text.length < COVER_MAX_LENGTH ? text : null;
}
