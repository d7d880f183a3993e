/** Reads a text field of a cloud record: a string stays as it is, anything else is the empty text. */
export function textOf(value: unknown): string {
  return typeof value === 'string' ? value : '';
}
