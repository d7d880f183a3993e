// Renders our own SVG artwork to JPEG: rsvg-convert draws it, ImageMagick encodes it.
// Both tools give the same bytes for the same input, so the content file is reproducible.

import { spawnSync } from 'node:child_process';

/** The longest cover text the app still shows is 199999 characters. */
export const COVER_LIMIT = 200000;

function run(command, args, input) {
  const result = spawnSync(command, args, { input, maxBuffer: 64 * 1024 * 1024 });
  if (result.error) throw new Error(`${command} could not be started: ${result.error.message}`);
  if (result.status !== 0) {
    throw new Error(`${command} failed (${result.status}): ${result.stderr.toString().trim()}`);
  }
  return result.stdout;
}

/** JPEG bytes of an SVG drawing. */
export function svgToJpeg(svg, quality = 82) {
  const png = run('rsvg-convert', ['--format=png'], Buffer.from(svg, 'utf8'));
  return run(
    'convert',
    [
      'png:-',
      '-strip',
      '-background',
      'white',
      '-flatten',
      '-quality',
      String(quality),
      '-sampling-factor',
      '4:2:0',
      'jpeg:-',
    ],
    png,
  );
}

export function jpegDataUrl(jpeg) {
  return `data:image/jpeg;base64,${jpeg.toString('base64')}`;
}

/** A cover as the app reads it: a JPEG data URL that must stay under the cover bound. */
export function coverDataUrl(svg) {
  const url = jpegDataUrl(svgToJpeg(svg));
  if (url.length >= COVER_LIMIT) throw new Error(`cover too large: ${url.length} characters`);
  return url;
}
